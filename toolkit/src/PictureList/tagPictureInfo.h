#ifndef KIVUI_TAGPICTUREINFO_H
#define KIVUI_TAGPICTUREINFO_H

#include <QPixmap>
#include <QString>

namespace kivui {

// One picture of a picture list, in list order.
struct tagPictureInfo
{
    unsigned int uPicLsh = 0; // serial number handed out by the list
    QString strPicPath; // file of the picture; empty for pictures given as pixmaps
    QString strTips; // tool tip of the picture's cell
    QString strText; // caption of the picture's cell
    QPixmap pixmap; // the picture itself when bUsePixmap is 1
    qint32 bUsePixmap = 0; // 1: the cell shows pixmap; 0: it loads strPicPath
};

} // namespace kivui

#endif // KIVUI_TAGPICTUREINFO_H
