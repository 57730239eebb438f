#ifndef DEFERREDPOLISH_H
#define DEFERREDPOLISH_H

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Holds back the polishing of a hidden part of a window until the part is
// first shown.
//
// Before a window first appears Qt polishes every one of its descendants, the
// hidden ones with the rest; with the program's style sheets that means
// matching the rules of each widget and loading the pictures and fonts they
// name. The capacity page keeps its device list and calculator page hidden
// until the first device group is added, perhaps for the whole run: while the
// gate is closed it turns those polish requests away, and open() polishes the
// part, parents before children as Qt does, just before it is shown.
//
// The gate watches the whole application for polish requests (nothing else
// passes it), so that it can be set up before the form that builds the part.
class DeferredPolish : public QObject
{
public:
    // Holds back the widgets inside `container` that are, or lie inside, a
    // widget named `partName`.
    DeferredPolish(QWidget* container, const QString& partName);
    ~DeferredPolish() override;

    bool isOpen() const { return m_open; }
    // Lets polish requests through again and polishes what was held back of
    // `part`; to be called before `part` is shown. Only the first call acts.
    void open(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHeldBack(const QWidget* widget) const;

    QPointer<QWidget> m_container;
    QString m_partName;
    bool m_open = false;
};

#endif // DEFERREDPOLISH_H
