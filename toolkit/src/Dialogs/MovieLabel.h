#ifndef KIVUI_MOVIELABEL_H
#define KIVUI_MOVIELABEL_H

#include "Core/LumoraGlobal.h"

#include <QLabel>

namespace kivui {

// A label that draws a text of its own over what the label shows (the
// current frame of its movie, say), placed and coloured as a label places
// and colours its text.
class LUMORA_EXPORT MovieLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MovieLabel(QWidget* parent = nullptr);
    ~MovieLabel() override;

    // Shown from the next repaint.
    void SetMovieText(const QString& text);
    QString movieText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_movieText;
};

} // namespace kivui

#endif // KIVUI_MOVIELABEL_H
