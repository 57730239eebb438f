#ifndef UPDATEDIALOG_H
#define UPDATEDIALOG_H

#include "Dialogs/BaseDialog.h"
#include "Engine/SceneTableTransfer.h"

#include <QStringList>

#include <memory>

namespace Ui {
class UpdateDialog;
}

// "Update Data": writes the scene template for the user to fill in, and
// imports a filled-in scene table with its pictures into the program folder.
// The result of the last action shows in a row with an icon and a text: what
// an import did (scenes, pictures) and what it left out. The row lies below
// the buttons, which never move: a result longer than the room under them
// makes the dialog taller downwards. Meant to be run modally from the
// program's about menu.
class UpdateDialog : public kivui::BaseDialog
{
    Q_OBJECT

public:
    enum Methods { NoMethod = 0, ExportMethod = 1, ImportMethod = 2 };

    explicit UpdateDialog(QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // Shows the result of an export or import; any other method empties the row.
    void setMethodResultDisplay(Methods method, bool ok);

    // Shows a failed import with the reason (a SceneTableTransfer::Failure).
    void showImportFailure(int failure);
    // The same, and for a table without a usable row the first row's problem.
    void showImportFailure(const kiv::SceneTableTransfer::ImportResult& result);
    // Shows a done import: the scenes the program offers from it and the
    // pictures copied, with the scenes, pictures and rows it left out.
    void showImportSuccess(const kiv::SceneTableTransfer::ImportResult& result);

    // The template: a header and two sample rows, each line ending in a line
    // break, then an empty line.
    static QString templateText();
    // The first lines an import takes for a scene table's header: the
    // template's in every language whose messages the program ships (and in
    // the one it runs in); the English one is the shipped table's.
    static QStringList acceptedHeaders();

private slots:
    void onExportTemplate();
    void onImportScene();

private:
    // How many rows were passed over, and where the first is and why.
    static QString passedOverText(const QVector<KIV_SVX::PassedOver>& rows);
    void setResultText(const QString& text);
    void fitResultWidth();
    // The widest the result may be, beside its icon.
    int resultRoom() const;

    const std::unique_ptr<Ui::UpdateDialog> m_ui;
    QWidget* m_borderWidget; // the centre widget, owned by the frame
};

#endif // UPDATEDIALOG_H
