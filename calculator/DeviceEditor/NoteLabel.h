#ifndef NM_STOVIX_NOTELABEL_H
#define NM_STOVIX_NOTELABEL_H

#include <QLabel>

namespace NM_Stovix {

// A plain-text note that wraps at its width and asks its layout for the
// height its lines take there, but not through height-for-width: one such
// item in the pages of the main window's scroll area would make the area size
// the whole page by its preferred heights, taller than the window. Meant for
// a column of fixed width, where the note's width follows the column's.
class NoteLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NoteLabel(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_NOTELABEL_H
