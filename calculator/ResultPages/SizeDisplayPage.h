#ifndef SIZEDISPLAYPAGE_H
#define SIZEDISPLAYPAGE_H

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class SizeDisplayPage;
}

// Shows the disk capacity that a recording period needs. Passive: the calculator
// page sends the number and its unit as texts and they are shown as they come.
class SizeDisplayPage : public QWidget
{
    Q_OBJECT

public:
    explicit SizeDisplayPage(QWidget* parent = nullptr);
    ~SizeDisplayPage() override;

public slots:
    void displaySize(const QString& size, const QString& unit);

private:
    const std::unique_ptr<Ui::SizeDisplayPage> ui;
};

#endif // SIZEDISPLAYPAGE_H
