#ifndef KIVUI_PICLABELLIST_H
#define KIVUI_PICLABELLIST_H

#include "Core/LumoraGlobal.h"
#include "PictureList/tagPicGroupInfo.h"
#include "PictureList/tagPictureInfo.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QVector>

#include <functional>
#include <memory>
#include <set>

class QGridLayout;

namespace kivui {

class PicBaseLabel;
class PicDataModel;
class PicturePositions;

// The picture list: an ordered list of pictures (files or pixmaps) split into
// pages that fit the list's size, one page shown at a time as a grid of
// PicLabel cells. Click, Ctrl-click and a rubber band select cells; cells can
// show check boxes. Each picture gets a serial number (lsh) from the list,
// counting from 1 until DelAllPics() starts again.
//
// Adding, removing and resizing recompute the pages (SignalSetPageInfo);
// ShowPage() and the calls built on it replace the shown cells. Adding and
// removing leave the shown cells alone, while a resize that changes the
// columns or rows of a page lays the shown page out again in the new grid,
// keeping the cells (and their selection) of pictures that stay on it. With a PicDataModel set, the list puts a new
// DataItem into it for every picture it adds; the model and these records are the caller's, and the list never deletes
// either. Removing pictures (DelPics, DelAllPics) only takes their records out of the model: take a record (GetItem, or
// GetSelectedPics with a model) before removing its picture and delete it
// when done with it. Cells of a page that is
// replaced are hidden and deleted once control is back in the event loop, so
// a cell may replace the page from its own signal.
class LUMORA_EXPORT PicLabelList : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorBoxSel READ GetBoxSelColor WRITE SetBoxSelColor)

public:
    static constexpr unsigned int InvalidLsh = 0xFFFFFFFF;

    PicLabelList(unsigned int picWidth, unsigned int picHeight, QWidget* parent = nullptr);
    // Cells start at 160 x 120 until SetPictureSize().
    explicit PicLabelList(QWidget* parent = nullptr);
    ~PicLabelList() override;

    // Appends the pictures; returns their new lshs. The page is not shown.
    QList<unsigned int> AddPics(const QList<QString>& paths);
    QList<unsigned int> AddPics(const QList<QPixmap>& pictures);
    // A path already in the list only returns that picture's lsh.
    unsigned int AddPic(const QString& path);
    // Inserts at `index` (appends past the end); a path that is already the
    // picture at `index` only returns its lsh. InvalidLsh for a negative index.
    unsigned int InsertPic(int index, const QString& path);
    bool UpdatePic(unsigned int lsh, const QString& path);
    void SetPicText(unsigned int lsh, const QString& text);
    // Tip i goes to picture i (extra tips are ignored), then to the shown cells.
    void SetLabelTips(const QList<QString>& tips);
    bool DelPics(unsigned int lsh);
    bool DelPics(QList<unsigned int> lshs);
    bool DelAllPics();
    // The caller keeps `model` and the records the list puts into it;
    // pictures already in the list get no record.
    void SetModel(PicDataModel* model);

    // List position of the first match, or -1.
    int IsContain(const QString& path) const;
    int IsContain(unsigned int lsh) const;
    unsigned int GetFirstPicLsh() const;
    unsigned int GetNextPicLsh(unsigned int lsh) const;

    void DoPaging();
    // Shows `page` (1 to the page count). A list that has pictures but had no
    // room for a page yet (not laid out) takes any page, and shows it once
    // it is big enough. Returns false in every case.
    bool ShowPage(unsigned int page);
    // Builds the cells of one page record; null does nothing.
    virtual void PutPicture(tagPicGroupInfo* page);
    void ClearAllPics();
    void RefreshCurrentPage();
    void SetPicLabelGap(int gap);
    void SetPictureSize(unsigned int width, unsigned int height);
    void SetPictureMargin(int left, int top, int right, int bottom);
    // 0: pages that fit the height; 1: one page, and the list grows to hold it.
    void SetPagingMode(int mode);
    bool GetPicLabels(QList<PicBaseLabel*>* out) const;
    PicBaseLabel* GetPicLabel(unsigned int lsh) const;

    unsigned int GetTotalPage() const { return m_uTotalPage; }
    unsigned int GetCurPage() const { return m_uCurPage; }
    int GetPicCount() const { return m_iPicCount; }
    // The page records of the last paging, made on request.
    QList<tagPicGroupInfo> GetPageInfos() const;

    // Selection and checks act on the cells of the shown page and emit nothing.
    // With `model`, it is cleared and receives this list's record of each picture.
    QList<unsigned int> GetSelectedPics(PicDataModel* model = nullptr) const;
    QList<unsigned int> GetCheckedPics(PicDataModel* model = nullptr) const;
    int GetSelectedPicCount() const;
    int GetCheckedPicCount() const;
    void SetNoSelectedPic();
    void SelectAllPics();
    // An index outside the shown cells is ignored.
    void SetPicSelect(int index, bool selected);
    void SetPicSelected(unsigned int lsh, bool selected);
    void SetPicChecked(unsigned int lsh, bool checked);
    void SetAllCheckBoxState(bool checked);
    void SetCheckBoxVisible(bool visible);
    bool IsAllChecked() const;

    // One cell: a narrower or lower list shows fewer columns or rows.
    QSize minimumSizeHint() const override;

    QColor GetBoxSelColor() const { return m_colorBoxSel; }
    void SetBoxSelColor(const QColor& color);

signals:
    void SignalLabelDbClicked(uint uLsh);
    void SignalLabelClicked();
    void SignalSetPageInfo(uint uiTotalPageNum, uint uiCurPage);
    void SignalPicSelectChanged();
    void SignalPicLabelClickedWithLsh(uint uLsh);
    void SignalPicCheckStateChanged();

public slots:
    void OnShowPage(uint uiPageNO);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The picture with `lsh`, or null.
    const tagPictureInfo* pictureInfo(unsigned int lsh) const;
    // A new grid on the list for one page, with `spacing` between cells.
    QGridLayout* newPageLayout(int spacing);
    // Puts `cell` at grid position `i` of a page of `columns`, with the
    // row-end spacer after the last cell of a row or of the page.
    void placeCell(PicBaseLabel* cell, int i, int columns, int count);
    void finishPageLayout(int count, int columns);
    // While a shown page is laid out again for a new size: places the cell
    // that already shows `lsh` at grid position `i`; false when there is none.
    bool placeKeptCell(unsigned int lsh, int i, int columns, int count);
    // Called with the lshs of pictures that were just removed.
    virtual void PicturesRemoved(const QList<unsigned int>& lshs);

    QList<PicBaseLabel*> m_listPicLabel;
    // All pictures by lsh; their list order is kept by m_positions, so that
    // a picture put in or taken out anywhere moves no other picture.
    QHash<unsigned int, tagPictureInfo> m_listPicInfo;
    QList<PicBaseLabel*> m_listSelected;
    int m_iPagingMode = 0;
    int m_iLabelGap = 5;
    int m_iPicMarginLeft = 0;
    int m_iPicMarginTop = 0;
    int m_iPicMarginRight = 0;
    int m_iPicMarginBottom = 0;
    bool m_bDefaultMargin = true;
    unsigned int m_uTotalPage = 0;
    unsigned int m_uCurPage = 1;
    int m_iListWidth = 0;
    int m_iListHeight = 0;
    unsigned int m_uPicWidth = 160;
    unsigned int m_uPicHeight = 120;
    int m_iPicCount = 0;
    unsigned int m_uLastLsh = 0;
    bool m_bPressed = false;
    QPoint m_ptPress;
    QPoint m_ptMove;
    QGridLayout* m_pLayout = nullptr;
    PicDataModel* m_pModel = nullptr;
    PicBaseLabel* m_pPressedLabel = nullptr;
    QColor m_colorBoxSel = Qt::yellow;

private:
    tagPictureInfo newPicture(const QString& path);
    void addRecord(unsigned int lsh);
    void dropRecord(unsigned int lsh);
    void picturesChanged();
    // Puts a picture made by newPicture() at `index` (0 to the count), with
    // its record, and keeps the look-ups current.
    void putPicture(int index, const tagPictureInfo& info);
    // Appends pictures made by newPicture(), with their records, joining
    // them to the order in one pass; returns their lshs.
    QList<unsigned int> appendPictures(const QVector<tagPictureInfo>& added);
    // The picture enters or leaves the entry of its path; it must stand in
    // the list meanwhile, which orders the entry.
    void pathInserted(const tagPictureInfo& info);
    void pathRemoved(const tagPictureInfo& info);
    // Takes one picture out of the look-ups by lsh and by path; `info` is
    // its own entry, gone afterwards.
    void takePicture(const tagPictureInfo& info);
    // After takePicture() of each of `removed`: their places, records, the
    // shown page and the paging.
    void picturesTaken(const QList<unsigned int>& removed);
    QList<PicBaseLabel*> selectedCells() const;
    // The pictures whose cell `keep` accepts, in list order; `model`, when
    // given, is filled with their records.
    QList<unsigned int> picsWhere(const std::function<bool(PicBaseLabel*)>& keep, PicDataModel* model) const;
    // The number of page records of the last paging, and one of them.
    int pageRecordCount() const;
    tagPicGroupInfo pageRecord(unsigned int page) const;
    PicBaseLabel* cellAt(const QPoint& pos) const;
    // Builds the current page's cells and notes the grid they follow.
    void putPageRecord();
    // After a resize: a shown page whose grid no longer matches the paging
    // is laid out again, keeping the cells that stay on it.
    void followShownGrid();
    static bool onlyControl(Qt::KeyboardModifiers modifiers);

    // The grid of the last paging: its columns (0: the paging made no pages)
    // and rows per page (0: one page). A page's record follows from these and
    // the pictures, which every change pages again, so it is made only when
    // it is shown or asked for: adding or removing one picture stays cheap.
    int m_iPageColumns = 0;
    int m_iPageRows = 0;
    // Whether a page is shown (ShowPage, until the cells are cleared), and
    // the grid of the paging it was built from.
    bool m_bPageShown = false;
    int m_iShownColumns = 0;
    int m_iShownRows = 0;
    // The cells of the shown page by lsh while it is laid out again.
    QHash<unsigned int, PicBaseLabel*> m_keptCells;
    // Whether the pictures stand in the order of their lshs, as they do
    // until one is inserted before others.
    bool m_bInLshOrder = true;
    // The lshs in list order, with the position of each.
    const std::unique_ptr<PicturePositions> m_positions;
    // The pictures of each path in list order, so that the first of a path
    // follows any one change in a few steps, whoever held the path before.
    struct ListOrder
    {
        const PicLabelList* list;
        bool operator()(unsigned int a, unsigned int b) const;
    };
    // Most paths have one picture, kept in place; a tree orders two or more
    // (shared only so that the table can copy the entry; no two share one).
    struct PathPictures
    {
        unsigned int only = 0;
        std::shared_ptr<std::set<unsigned int, ListOrder>> more;
    };
    // Puts `lsh` in the entry of `path`; `last`: it follows the others of
    // the path in the list, so no place is looked up.
    void addToPath(const QString& path, unsigned int lsh, bool last) const;
    // Made on the first look-up by path, then kept in step with every change.
    mutable QHash<QString, PathPictures> m_paths;
    mutable bool m_bPathsValid = false;
};

} // namespace kivui

#endif // KIVUI_PICLABELLIST_H
