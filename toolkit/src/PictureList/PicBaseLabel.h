#ifndef KIVUI_PICBASELABEL_H
#define KIVUI_PICBASELABEL_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QPixmap>
#include <QString>

namespace kivui {

// The picture cell the picture lists work with without knowing the concrete
// cell: the serial number (lsh) and path of the picture shown, a selection
// flag, a check box and a loading animation. The base only keeps the values.
class LUMORA_EXPORT PicBaseLabel : public QFrame
{
    Q_OBJECT

public:
    explicit PicBaseLabel(QWidget* parent = nullptr);
    ~PicBaseLabel() override;

    virtual void PutPicture(unsigned int uLsh, QString strPath);
    virtual void SetSelected(bool bSelected);
    virtual bool IsSelected();
    virtual void SetCheckBoxVisible(bool bVisible);
    virtual bool GetCheckBoxVisible();
    virtual void SetChckBoxState(bool bChecked);
    virtual bool GetChckBoxState();
    virtual void SetTips(const QString& strTips);
    virtual unsigned int GetPicLsh() const;
    virtual QString GetPicPath() const;
    // Shows one frame of the loading animation; 0 switches it off. The cell
    // has no timer: each call shows one frame.
    virtual void SetAnimationState(int iState);
    virtual void SetPicTitle(const QString& strTitle);
    virtual void AddRowTexts(const QStringList& keys, const QStringList& values);

    // The resource picture of animation state `iState` (not 0): frame
    // 8 - (iState % 8), the remainder taking the sign of iState.
    static QString AnimationFramePath(int iState);
    // The picture shown in place of the cell's picture while the animation is on.
    static QString AnimationPicturePath();

protected:
    unsigned int m_uPicLsh = 0;
    QString m_strPicPath;
    bool m_bSelected = false;
    QString m_strTips;
    bool m_bAnimation = false;
    QPixmap m_pixAnimation;
    bool m_bCheckBoxVisible = false;
};

} // namespace kivui

#endif // KIVUI_PICBASELABEL_H
