#ifndef KIVUI_LABELTEXT_P_H
#define KIVUI_LABELTEXT_P_H

class QLabel;
class QPainter;
class QString;

namespace kivui {

// Draws `text` into `label` the way QLabel draws its own text: inside the
// contents rectangle less the margin, with the alignment mirrored for
// right-to-left text, in the foreground role, greyed when disabled.
void drawLabelText(QPainter& painter, const QLabel& label, const QString& text);

} // namespace kivui

#endif // KIVUI_LABELTEXT_P_H
