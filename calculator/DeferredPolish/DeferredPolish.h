#ifndef DEFERREDPOLISH_H
#define DEFERREDPOLISH_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// Holds back the polishing of hidden parts of a window until they are shown.
//
// Before a window first appears Qt polishes every one of its descendants, the
// hidden ones with the rest; with the program's style sheets that means
// matching the rules of each widget and loading the pictures and fonts they
// name. Some parts stay hidden for long or for good (the capacity page until
// the first device group, the about menu until it is opened, the entry form's
// hidden controls): the gate turns their polish requests away, and open()
// polishes a part, parents before children as Qt does, just before it is
// shown. A part that comes on screen without open() is polished then.
//
// The gate watches the whole application for polish and show events (nothing
// else passes it), so that it can be set up before the form that builds the
// parts, and goes away once every part is open.
class DeferredPolish : public QObject
{
public:
    // Holds back the widgets inside `container` that are, or lie inside, a
    // widget named one of `partNames`.
    DeferredPolish(QWidget* container, const QStringList& partNames);
    ~DeferredPolish() override;

    // Whether the part named `partName` is still held back.
    bool isHeldBack(const QString& partName) const;
    // Polishes what was held back of `part`, one of the parts named, and lets
    // its polish requests through; to be called just before `part` is shown.
    void open(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInContainer(const QWidget* widget) const;
    bool liesInHeldBackPart(const QWidget* widget) const;

    QPointer<QWidget> m_container;
    QStringList m_heldBack;
};

#endif // DEFERREDPOLISH_H
