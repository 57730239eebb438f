#ifndef SIZEDISPLAYPAGE_H
#define SIZEDISPLAYPAGE_H

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class SizeDisplayPage;
}

// Shows the disk capacity that a recording period needs. Passive: the calculator
// page sends the number and its unit as texts and they are shown as they come,
// in smaller type when they would not fit the panel (FigureFit).
class SizeDisplayPage : public QWidget
{
    Q_OBJECT

public:
    explicit SizeDisplayPage(QWidget* parent = nullptr);
    ~SizeDisplayPage() override;

public slots:
    void displaySize(const QString& size, const QString& unit);

protected:
    // Fits the round panel, square, into a narrow page.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFigure();

    const std::unique_ptr<Ui::SizeDisplayPage> ui;
    // The figure last shown, null before the first; fitted again when the
    // panel changes width.
    QString m_strFigure;
};

#endif // SIZEDISPLAYPAGE_H
