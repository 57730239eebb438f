#ifndef SCENCESELECTOR_H
#define SCENCESELECTOR_H

#include "ShareFunction/SCENCE_ITEM.h"

#include <QMap>
#include <QPushButton>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class ScenceSelector;
}

// The scene chooser of the entry form's variable-rate mode: a column of scene
// buttons beside the picture of the selected scene. A click selects the scene
// and reports its Type; the form answers with the picture to show.
class ScenceSelector : public QWidget
{
    Q_OBJECT

public:
    // One scene button (defined below: moc reads a nested class only out of line).
    class ScenceQRaidoButton;

    explicit ScenceSelector(QWidget* parent = nullptr);
    ~ScenceSelector() override;

    // Shows the picture file, fitted to the picture area, or the failure text
    // when there is no such file.
    void setScenePicture(const QString& scenePicture);
    void clearScenceRadioButtons();

signals:
    void signalScenceChanged(int scenceType);

public slots:
    // Replaces every button by one per entry; Types must be unique and not negative.
    void setScenceData(const QVector<NM_Stovix::SCENCE_ITEM>& scenceData);
    // Appends a button unless one with the entry's Type exists.
    void addScenceItem(const NM_Stovix::SCENCE_ITEM& scenceItem);
    // Reports the scene and makes its button the selected one.
    void OnScenceSelected(int sceneType);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static void restyle(QPushButton* button);

    const std::unique_ptr<Ui::ScenceSelector> ui;
    QMap<int, ScenceQRaidoButton*> m_mapScenceButtons;
    QString m_strScenePicture;
};

// One scene button. Style sheets select it as ScenceSelector--ScenceQRaidoButton
// and tell the selected one by its "checkable" property.
class ScenceSelector::ScenceQRaidoButton : public QPushButton
{
    Q_OBJECT

public:
    ScenceQRaidoButton(int type, const QString& name);

    int type() const { return m_nType; }

signals:
    void signalScenceButtonClick(int scenceType);

private slots:
    void OnScenceButtonClicked();

private:
    int m_nType;
};

#endif // SCENCESELECTOR_H
