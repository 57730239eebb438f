#ifndef NM_STOVIX_GROUPNAMELABEL_H
#define NM_STOVIX_GROUPNAMELABEL_H

#include <QLabel>

class QFontMetrics;

namespace NM_Stovix {

// The group name on a device card. A name wider than the room the card gives
// it is cut with an ellipsis before its group number, which stays whole
// ("NORTH GATE CAM…(1)"); the card's tool tip holds the whole name. The label
// asks for the whole name's width, so the card's layout gives it all the room
// there is, and can shrink it down to the ellipsis and the number.
class GroupNameLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GroupNameLabel(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // `name` in at most `width` pixels of `metrics`: whole when it fits, else
    // cut with an ellipsis before a closing "(N)", which is kept whole.
    static QString elidedName(const QString& name, const QFontMetrics& metrics, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showElided();

    QString m_name;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_GROUPNAMELABEL_H
