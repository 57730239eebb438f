#ifndef LOOK_LOOKSAMPLES_H
#define LOOK_LOOKSAMPLES_H

// One sample per visible widget class of the toolkit, built the way a client
// builds it: at its default size, with the texts a user meets (the dialogs
// with their own texts, lists with a few entries).

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace Look {

struct Sample
{
    // The class the sample stands for ("kivui::PushButton"); a class may have
    // several samples, told apart by `variant`.
    QString className;
    QString variant;
    // Builds the sample as a window of its own; the caller owns it.
    std::function<QWidget*()> make;
    // What a client sets once the sample is up, if anything.
    std::function<void(QWidget*)> shown = {};

    QString name() const { return variant.isEmpty() ? className : className + QLatin1Char(' ') + variant; }
};

const QList<Sample>& samples();

} // namespace Look

#endif // LOOK_LOOKSAMPLES_H
