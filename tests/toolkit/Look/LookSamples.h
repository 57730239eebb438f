#ifndef LOOK_LOOKSAMPLES_H
#define LOOK_LOOKSAMPLES_H

// One sample per visible widget class of the toolkit, built the way a client
// builds it: at its default size, with the texts a user meets (the dialogs
// with their own texts, lists with a few entries).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QSize;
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
    // For a pop-up's sample: opens the pop-up of the shown window as a user
    // does and returns it, shown; the window owns it. Empty for the others.
    std::function<QWidget*(QWidget* window)> open = {};

    QString name() const { return variant.isEmpty() ? className : className + QLatin1Char(' ') + variant; }
};

const QList<Sample>& samples();

// A small animated GIF of `frames` frames of `size`, each of one colour, as
// a busy dialog's animation file; Qt reads GIF but does not write it.
QByteArray animatedGif(const QSize& size, int frames);

} // namespace Look

#endif // LOOK_LOOKSAMPLES_H
