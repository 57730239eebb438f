// The picture list over 5,000 pictures of 1920 x 1080 (JPEG files generated
// into a temporary folder) in a 1200 x 800 list of 160 x 120 cells: add them,
// show every page, drag a rubber band over a page, repaint 100 times. Peer:
// a QListView in icon mode with uniform item sizes over a QStandardItemModel,
// decoding each page's pictures with QImageReader::setScaledSize. Also the
// growth of the add cost from 2,500 to 5,000 pictures, the growth of
// deleting every second picture of 160,000 and of 320,000 at once, and of
// adding 10,000 and 20,000 paths one at a time with AddPic, and the picture
// groups (200 groups of 50 pictures) resized 20 times, counting the page builds;
// and of putting 4,000 and 8,000 paths in one at a time with InsertPic, by
// turns before all others and after them, and of deleting half of 128,000 and
// of 256,000 pictures one at a time from both ends after an InsertPic; and of
// adding 5,000 and 10,000 snapshots one at a time with AddPic, pointing the
// one before at its final file with UpdatePic at each step (beside a plain
// model that finds paths through a hash, doing the same); and of putting
// pictures in and deleting them from the middle of 32,000 and 64,000
// pictures out of their lsh order, looking them up after each step (the
// deleting and middle lines large enough that each timing is tens of
// milliseconds).
// Prints the lines "ratio pictures: R (...)", R our time over the peer's, and
// "ratio pictures growth", "ratio pictures delete growth", "ratio pictures
// add-one growth", "ratio pictures insert growth", "ratio pictures
// delete-one growth", "ratio pictures middle growth" and "ratio pictures
// update growth", each the time for
// the larger count over the smaller (all but the first in processor time).

#include "PictureList/PicLabelList.h"
#include "PictureList/PictureGroup.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QListView>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int Pictures = 5000;
const int HalfPictures = 2500;
const QSize ListSize(1200, 800);
const QSize CellSize(160, 120);
const int Repaints = 100;
const int Repetitions = 3;
const int AddRepetitions = 9;
const int Groups = 200;
const int PicturesPerGroup = 50;
const int GroupResizes = 20;
const int DeletePictures = 160000;
const int AddOnePictures = 10000;
const int GrowthRepetitions = 9;
const int InsertPictures = 4000;
// Both lists well past the processor's caches: at 32,000 and 64,000 the
// smaller still sat in them after its setup and the larger did not, and
// the line read 2.1 to 2.6 on work that counts linear in instructions.
const int DeleteOnePictures = 128000;
const int UpdateSteps = 5000;
const int MiddlePictures = 32000;

// A few distinct pictures, the rest links to them: the decoding is what is measured.
QStringList makePictures(const QTemporaryDir& dir, int count)
{
    const int distinct = 8;
    QStringList sources;
    for (int i = 0; i < distinct; ++i) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1920, 1080);
        gradient.setColorAt(0, QColor::fromHsv(i * 45, 200, 220));
        gradient.setColorAt(1, QColor::fromHsv((i * 45 + 120) % 360, 180, 90));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 120));
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Camera %1").arg(i + 1));
        painter.end();
        const QString path = dir.filePath(QStringLiteral("source%1.jpg").arg(i));
        image.save(path, "JPG", 85);
        sources << path;
    }
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("snap%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        QFile::link(sources.at(i % distinct), path);
        paths << path;
    }
    return paths;
}

void flushEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void dragBand(QWidget* widget)
{
    const QPoint from(3, 3);
    const QPoint to(ListSize.width() - 10, ListSize.height() - 10);
    sendMouse(widget, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 20; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 20);
    sendMouse(widget, QEvent::MouseButtonRelease, to);
}

double oursAdd(const QStringList& paths)
{
    kivui::PicLabelList list(unsigned(CellSize.width()), unsigned(CellSize.height()));
    list.resize(ListSize);
    return TestSupport::elapsedMs([&] { list.AddPics(paths); });
}

double peerAdd(const QStringList& paths, QStandardItemModel* model)
{
    return TestSupport::elapsedMs([&] {
        for (const QString& path : paths) {
            auto* item = new QStandardItem;
            item->setData(path, Qt::UserRole);
            model->appendRow(item);
        }
    });
}

// Paths that need no file: the list neither shows nor decodes them here.
QStringList namedPaths(int count)
{
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/pictures/camera%1/snap%2.jpg").arg(i % 64).arg(i);
    return paths;
}

// A list of `count` named pictures and every second of their lshs.
struct HalfToDelete
{
    explicit HalfToDelete(int count)
        : list(unsigned(CellSize.width()), unsigned(CellSize.height()))
    {
        list.resize(ListSize);
        const QList<unsigned int> lshs = list.AddPics(namedPaths(count));
        for (int i = 0; i < lshs.size(); i += 2)
            doomed << lshs.at(i);
    }
    kivui::PicLabelList list;
    QList<unsigned int> doomed;
};

// Adds `paths` one at a time, each checked against the list.
void addOneByOne(const QStringList& paths)
{
    kivui::PicLabelList list(unsigned(CellSize.width()), unsigned(CellSize.height()));
    list.resize(ListSize);
    for (const QString& path : paths)
        list.AddPic(path);
}

// Inserts `paths` one at a time, by turns at the front and at the end.
void insertOneByOne(const QStringList& paths)
{
    kivui::PicLabelList list(unsigned(CellSize.width()), unsigned(CellSize.height()));
    list.resize(ListSize);
    for (int i = 0; i < paths.size(); ++i)
        list.InsertPic(i % 2 == 0 ? 0 : list.GetPicCount(), paths.at(i));
}

// A list of `count` named pictures put out of their lsh order by one
// InsertPic, and half of their lshs by turns from the front and the end.
struct EndsToDelete
{
    explicit EndsToDelete(int count)
        : list(unsigned(CellSize.width()), unsigned(CellSize.height()))
    {
        list.resize(ListSize);
        QList<unsigned int> lshs = list.AddPics(namedPaths(count - 1));
        lshs.prepend(list.InsertPic(0, QStringLiteral("/pictures/first.jpg")));
        for (int i = 0; i < count / 4; ++i)
            doomed << lshs.at(i) << lshs.at(count - 1 - i);
    }
    void deleteOneByOne()
    {
        for (unsigned int lsh : qAsConst(doomed))
            list.DelPics(lsh);
    }
    kivui::PicLabelList list;
    QList<unsigned int> doomed;
};

// A list of `count` named pictures put out of their lsh order by one
// InsertPic; then, `count` / 2 times, a picture put in its middle, a middle
// picture deleted as a one-entry list, and look-ups by lsh and by path.
struct MiddleChanges
{
    explicit MiddleChanges(int count)
        : list(unsigned(CellSize.width()), unsigned(CellSize.height()))
        , count(count)
    {
        list.resize(ListSize);
        list.AddPics(namedPaths(count - 1));
        first = list.InsertPic(0, QStringLiteral("/pictures/first.jpg"));
        list.IsContain(first);
        list.IsContain(QStringLiteral("/pictures/first.jpg"));
    }
    void change()
    {
        for (int k = 0; k < count / 2; ++k) {
            list.InsertPic(list.GetPicCount() / 2, QStringLiteral("/pictures/middle%1.jpg").arg(k));
            list.DelPics(QList<unsigned int> { unsigned(count / 4 + k + 1) });
            if (list.IsContain(first) != 0 || list.IsContain(QStringLiteral("/pictures/first.jpg")) != 0)
                std::printf("middle changes lost the first picture\n");
        }
    }
    kivui::PicLabelList list;
    int count;
    unsigned int first = 0;
};

QString capturePath(int i)
{
    return QStringLiteral("/pictures/camera%1/capture%2.jpg").arg(i % 64).arg(i);
}

QString finalPath(int i)
{
    return QStringLiteral("/pictures/camera%1/snap%2.jpg").arg(i % 64).arg(i);
}

// Adds `steps` snapshots one at a time, each checked against the list by its
// path, and points the one before at its final file.
void addAndUpdate(int steps)
{
    kivui::PicLabelList list(unsigned(CellSize.width()), unsigned(CellSize.height()));
    list.resize(ListSize);
    unsigned int previous = 0;
    for (int i = 0; i < steps; ++i) {
        const unsigned int lsh = list.AddPic(capturePath(i));
        if (i > 0)
            list.UpdatePic(previous, finalPath(i - 1));
        previous = lsh;
    }
}

// The same on a plain model whose rows are found by path through a hash.
void plainAddAndUpdate(int steps)
{
    QStandardItemModel model;
    QHash<QString, int> rows;
    int previous = -1;
    for (int i = 0; i < steps; ++i) {
        const QString path = capturePath(i);
        int row = rows.value(path, -1);
        if (row < 0) {
            row = model.rowCount();
            auto* item = new QStandardItem;
            item->setData(path, Qt::UserRole);
            model.appendRow(item);
            rows.insert(path, row);
        }
        if (previous >= 0) {
            const QString final = finalPath(i - 1);
            rows.remove(model.item(previous)->data(Qt::UserRole).toString());
            model.item(previous)->setData(final, Qt::UserRole);
            rows.insert(final, previous);
        }
        previous = row;
    }
}

double oursRun(const QStringList& paths)
{
    kivui::PicLabelList list(unsigned(CellSize.width()), unsigned(CellSize.height()));
    list.resize(ListSize);
    list.show();
    flushEvents();
    return TestSupport::elapsedMs([&] {
        list.AddPics(paths);
        for (unsigned int page = 1; page <= list.GetTotalPage(); ++page) {
            list.ShowPage(page);
            flushEvents();
            list.repaint();
        }
        list.ShowPage(1);
        flushEvents();
        dragBand(&list);
        for (int i = 0; i < Repaints; ++i)
            list.repaint();
        flushEvents();
    });
}

double peerRun(const QStringList& paths)
{
    QStandardItemModel model;
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setUniformItemSizes(true);
    view.setIconSize(CellSize);
    view.setGridSize(CellSize + QSize(5, 5));
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&model);
    view.resize(ListSize);
    view.show();
    flushEvents();
    return TestSupport::elapsedMs([&] {
        peerAdd(paths, &model);
        const int perPage
            = std::max(1, (ListSize.width() / (CellSize.width() + 5)) * (ListSize.height() / (CellSize.height() + 5)));
        for (int first = 0; first < model.rowCount(); first += perPage) {
            for (int row = first; row < std::min(model.rowCount(), first + perPage); ++row) {
                QStandardItem* item = model.item(row);
                QImageReader reader(item->data(Qt::UserRole).toString());
                const QSize full = reader.size();
                if (full.isValid())
                    reader.setScaledSize(full.scaled(CellSize, Qt::KeepAspectRatioByExpanding));
                item->setData(QPixmap::fromImage(reader.read()), Qt::DecorationRole);
            }
            view.scrollTo(model.index(first, 0), QAbstractItemView::PositionAtTop);
            flushEvents();
            view.viewport()->repaint();
        }
        view.scrollToTop();
        flushEvents();
        dragBand(view.viewport());
        for (int i = 0; i < Repaints; ++i)
            view.viewport()->repaint();
        flushEvents();
    });
}

int g_pageBuilds = 0;
QtMessageHandler g_defaultHandler = nullptr;

void countPageBuilds(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("group page")))
        ++g_pageBuilds;
    else if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

void runGroups(const QStringList& paths)
{
    kivui::PictureGroup group;
    group.Init(24, unsigned(CellSize.width() - 2), unsigned(CellSize.height() - 2), 8);
    group.resize(ListSize);
    group.show();
    for (int g = 0; g < Groups; ++g)
        group.AddPicGroup(QStringLiteral("Camera %1").arg(g + 1), paths.mid(g * PicturesPerGroup, PicturesPerGroup));
    flushEvents();

    QLoggingCategory::setFilterRules(QStringLiteral("lumora.pictures.debug=true"));
    g_defaultHandler = qInstallMessageHandler(countPageBuilds);
    g_pageBuilds = 0;
    const double ms = TestSupport::elapsedMs([&] {
        for (int step = 1; step <= GroupResizes; ++step) {
            group.resize(ListSize.width() - 10 * (step % 7), ListSize.height() - 10 * (step % 5));
            flushEvents();
        }
    });
    qInstallMessageHandler(g_defaultHandler);
    QLoggingCategory::setFilterRules(QString());
    std::printf("groups: %d x %d pictures, %d resizes: %d page builds, %u pages, %.2f ms\n", Groups, PicturesPerGroup,
        GroupResizes, g_pageBuilds, group.GetTotalPage(), ms);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    const QStringList paths = makePictures(dir, Pictures);
    const QStringList half = paths.mid(0, HalfPictures);

    double ourHalfAdd = 1e300, ourFullAdd = 1e300, peerHalfAdd = 1e300, peerFullAdd = 1e300;
    for (int r = 0; r < AddRepetitions; ++r) {
        ourHalfAdd = std::min(ourHalfAdd, oursAdd(half));
        ourFullAdd = std::min(ourFullAdd, oursAdd(paths));
        QStandardItemModel halfModel, fullModel;
        peerHalfAdd = std::min(peerHalfAdd, peerAdd(half, &halfModel));
        peerFullAdd = std::min(peerFullAdd, peerAdd(paths, &fullModel));
    }

    double ourMs = 1e300, peerMs = 1e300;
    for (int r = 0; r < Repetitions; ++r) {
        ourMs = std::min(ourMs, oursRun(paths));
        peerMs = std::min(peerMs, peerRun(paths));
    }
    runGroups(paths);

    std::printf("add: ours %.2f ms for %d, %.2f ms for %d; peer %.2f ms, %.2f ms\n", ourHalfAdd, HalfPictures,
        ourFullAdd, Pictures, peerHalfAdd, peerFullAdd);
    std::printf("ratio pictures growth: %.2f (ours %.2f ms for %d, %.2f ms for %d)\n", ourFullAdd / ourHalfAdd,
        ourHalfAdd, HalfPictures, ourFullAdd, Pictures);
    TestSupport::printRatio("pictures", ourMs, peerMs);

    // Every second of DeletePictures and of twice as many pictures deleted at once.
    std::unique_ptr<HalfToDelete> small;
    std::unique_ptr<HalfToDelete> large;
    const TestSupport::CpuPair deleting = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions,
        [&](bool isLarge) {
            // Only the list timed next is alive while it is timed.
            small.reset();
            large.reset();
            if (isLarge)
                large = std::make_unique<HalfToDelete>(2 * DeletePictures);
            else
                small = std::make_unique<HalfToDelete>(DeletePictures);
        },
        [&] { small->list.DelPics(small->doomed); }, [&] { large->list.DelPics(large->doomed); });
    std::printf("ratio pictures delete growth: %.2f (half of %d %.2f ms, half of %d %.2f ms)\n",
        deleting.large / deleting.small, 2 * DeletePictures, deleting.large, DeletePictures, deleting.small);

    const QStringList fewPaths = namedPaths(AddOnePictures);
    const QStringList manyPaths = namedPaths(2 * AddOnePictures);
    const TestSupport::CpuPair adding = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions, [](bool) {}, [&] { addOneByOne(fewPaths); }, [&] { addOneByOne(manyPaths); });
    std::printf("ratio pictures add-one growth: %.2f (%d one at a time %.2f ms, %d %.2f ms)\n",
        adding.large / adding.small, 2 * AddOnePictures, adding.large, AddOnePictures, adding.small);

    const QStringList fewInserts = namedPaths(InsertPictures);
    const QStringList manyInserts = namedPaths(2 * InsertPictures);
    const TestSupport::CpuPair inserting = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions, [](bool) {}, [&] { insertOneByOne(fewInserts); }, [&] { insertOneByOne(manyInserts); });
    std::printf("ratio pictures insert growth: %.2f (%d one at a time %.2f ms, %d %.2f ms)\n",
        inserting.large / inserting.small, 2 * InsertPictures, inserting.large, InsertPictures, inserting.small);

    std::unique_ptr<EndsToDelete> fewEnds;
    std::unique_ptr<EndsToDelete> manyEnds;
    const TestSupport::CpuPair deletingOne = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions,
        [&](bool isLarge) {
            fewEnds.reset();
            manyEnds.reset();
            if (isLarge)
                manyEnds = std::make_unique<EndsToDelete>(2 * DeleteOnePictures);
            else
                fewEnds = std::make_unique<EndsToDelete>(DeleteOnePictures);
        },
        [&] { fewEnds->deleteOneByOne(); }, [&] { manyEnds->deleteOneByOne(); });
    std::printf("ratio pictures delete-one growth: %.2f (half of %d one at a time %.2f ms, half of %d %.2f ms)\n",
        deletingOne.large / deletingOne.small, 2 * DeleteOnePictures, deletingOne.large, DeleteOnePictures,
        deletingOne.small);

    std::unique_ptr<MiddleChanges> fewMiddle;
    std::unique_ptr<MiddleChanges> manyMiddle;
    const TestSupport::CpuPair middle = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions,
        [&](bool isLarge) {
            fewMiddle.reset();
            manyMiddle.reset();
            if (isLarge)
                manyMiddle = std::make_unique<MiddleChanges>(2 * MiddlePictures);
            else
                fewMiddle = std::make_unique<MiddleChanges>(MiddlePictures);
        },
        [&] { fewMiddle->change(); }, [&] { manyMiddle->change(); });
    std::printf("ratio pictures middle growth: %.2f (%d middle inserts and deletes in %d %.2f ms, %d in %d %.2f ms)\n",
        middle.large / middle.small, MiddlePictures, 2 * MiddlePictures, middle.large, MiddlePictures / 2,
        MiddlePictures, middle.small);

    const TestSupport::CpuPair updating = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions, [](bool) {}, [] { addAndUpdate(UpdateSteps); }, [] { addAndUpdate(2 * UpdateSteps); });
    const TestSupport::CpuPair plainUpdating = TestSupport::minimumCpuMsByTurns(
        GrowthRepetitions, [](bool) {}, [] { plainAddAndUpdate(UpdateSteps); },
        [] { plainAddAndUpdate(2 * UpdateSteps); });
    std::printf("update: ours %.2f ms for %d steps, %.2f ms for %d; plain model with a hash %.2f ms, %.2f ms\n",
        updating.small, UpdateSteps, updating.large, 2 * UpdateSteps, plainUpdating.small, plainUpdating.large);
    std::printf("ratio pictures update growth: %.2f (%d steps %.2f ms, %d steps %.2f ms)\n",
        updating.large / updating.small, 2 * UpdateSteps, updating.large, UpdateSteps, updating.small);
    return 0;
}
