#ifndef KIVUI_PICFRAMELIST_H
#define KIVUI_PICFRAMELIST_H

#include "PictureList/PicLabelList.h"

#include <QMap>
#include <QStringList>

namespace kivui {

// A picture list of PictureFrame cells, each with a title and "key value"
// rows the list keeps per picture. Frames are selected by their check boxes,
// not by clicks or a rubber band. Pictures added as pixmaps show no picture
// in their frames.
class LUMORA_EXPORT PicFrameList : public PicLabelList
{
    Q_OBJECT

public:
    PicFrameList(unsigned int frameWidth, unsigned int frameHeight, QWidget* parent = nullptr);
    ~PicFrameList() override;

    bool ShowPage(unsigned int page);
    void PutPicture(tagPicGroupInfo* page) override;
    void SetPicTitle(unsigned int lsh, const QString& title);
    // Replaces the rows kept for `lsh`; a shown frame adds them to its rows.
    void AddRowTexts(unsigned int lsh, const QStringList& keys, const QStringList& values);

signals:
    void SignalPicFrameSelected(uint uPicLsh, bool bSelected);

public slots:
    void OnShowPage(uint uiPageNO);

protected slots:
    void OnPicFrameSelected(bool bSelected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void PicturesRemoved(const QList<unsigned int>& lshs) override;

private:
    unsigned int m_uFrameWidth;
    unsigned int m_uFrameHeight;
    QMap<unsigned int, QString> m_mapTitle;
    QMap<unsigned int, QStringList> m_mapKeys;
    QMap<unsigned int, QStringList> m_mapValues;
};

} // namespace kivui

#endif // KIVUI_PICFRAMELIST_H
