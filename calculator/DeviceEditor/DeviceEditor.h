#ifndef DEVICEEDITOR_H
#define DEVICEEDITOR_H

#include "DeferredPolish/DeferredPolish.h"
#include "Records/StructDeviceItem.h"
#include "ShareFunction/SCENCE_ITEM.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class DeviceInfoManager;
class QComboBox;
namespace Ui {
class DeviceEditor;
}

namespace KIV_SVX {
class BitrateCalculate;
class BitrateConfig;
struct UnusableTable;
} // namespace KIV_SVX

// The panel at the left of the main window in which the user describes one
// device group and adds it to the device list. It recommends a bitrate per
// channel: at a fixed rate from the reference tables for the encoding,
// resolution and frame rate in the current video standard, scaled for the
// scene complexity; at a variable rate from the scene table for the scene
// picked in the scene selector. The PAL/NTSC switch reloads the frame rates
// and tells the device list, which re-rates its groups.
//
// As set up, the device-type, use and rate-mode controls are hidden: every
// group is an IPC group at a fixed rate for live view and recording.
class DeviceEditor : public QWidget
{
    Q_OBJECT

public:
    // The longest channel name, in characters as the user sees them.
    static constexpr int MaxNameCharacters = 20;

    explicit DeviceEditor(QWidget* parent = nullptr);
    ~DeviceEditor() override;

signals:
    // Each Add, after signalAppStart() on the first one.
    void signalAddDevice(const NM_Stovix::StructDeviceItem& item);
    // Once, on the first Add.
    void signalAppStart();
    // After a standard change: 0 PAL, 1 NTSC.
    void signalCurrentFrameStandard(int index);
    // At the start of every switch to fixed-rate mode.
    void signalGetFrameStandard();

public slots:
    void setDeviceTypes(const QVector<NM_Stovix::StructDeviceType>& deviceTypes);
    void setDeviceResolutions(const QMap<int, QString>& deviceTypes);
    // Sets the recommended-rate field and its tool tip.
    void setScenceRecommandRateText(const QString& rate);
    // Switches the rate mode after a click on one of the rate-mode buttons.
    void OnRateSelected();
    QObject* getScenceSelector();
    // Collapses the panel to a strip, or opens it again.
    void OnSpreadChanged(bool spread);
    void OnFrametareStandardPAL();
    void OnFrametareStandardNTSC();
    // Frees a group number the device list no longer uses; 0 frees all.
    void OnDeleteChannelGroupNumber(int iChannelGroupNumber);

private slots:
    void OnDeviceTypeChanged(int index);
    void OnResolutionChanged(int index);
    void OnFixedRateFrameRateChanged(int index);
    void OnEncodingTypeChanged(int index);
    void OnScenceChanged(int scenceType);
    void OnBtnAddDeviceClicked();
    void OnSetFrameByStandard(int index);
    void OnCalRecommenderBitrateBySceneComplexity(int index);
    void OnRateEdited(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Set-up of the form, in this order: name and count, scenes, the video
    // standard, the first recommendation, the hidden rate choice, complexity,
    // the note, the hidden use, and the tool tips of what shows.
    void initUi();
    void initNameAndCount();
    void initScenes();
    void initStandardSwitch();
    void hideRateChoice();
    void initComplexity();
    void initHint();
    void initUse();
    void initToolTips();
    void selectFixedRate();
    void selectVariableRate();
    void CalculateBitRate();
    void FreshPictureAndBitrateAndEncoding();
    void FreshPictureAndBitrate();

    void fillFrameRates(int standard);
    void fillResolutionsKeepingHandler(const QStringList& resolutions);
    void fillCombo(QComboBox* combo, const QStringList& texts, bool& detached);
    void showSceneRate(int rate);
    // The encodings the fixed rate offers: those whose table gives a
    // resolution, one branded codec left out by language.
    QStringList fixedRateEncodings() const;
    // The branded codec the language leaves out.
    static QString brandLeftOut();
    // Names, under the encoding list, each table of an encoding the language
    // offers that gave no resolution.
    void showTableNote();
    static QString unusableTableText(const KIV_SVX::UnusableTable& table);
    void updateAddButton();
    // Scrolls the reason "+ Add" is refused into sight, keeping `inUse` (the
    // control the user is using; none: nullptr) in sight where it is.
    void revealRefusal(const QWidget* inUse);
    // Why no frame rate can be chosen, and the file to name.
    struct FrameRateFault
    {
        enum Kind { MissingOrEmpty, Unread, ListsNone } kind;
        QString path;
    };
    FrameRateFault frameRateFault() const;
    // The reason "+ Add" gives while no frame rate can be chosen, naming the file.
    QString noFrameRateText() const;
    // Why Add would make a group that carries no load, or cannot be made;
    // empty when it can add.
    QString addRefusal() const;
    bool isFixedRate() const;
    // Fixed rate without any frame-rate choice: no rate can be recommended.
    bool frameRateMissing() const;
    // Fixed rate without a resolution to choose: no table row to read.
    bool resolutionMissing() const;
    QString noResolutionText() const;
    int tableType() const;

    // Set up before the form: the controls kept hidden (device type, use,
    // scene selector, hint) are polished when they are first shown.
    DeferredPolish m_hiddenControlsPolish;
    DeviceInfoManager* m_pDeviceInfoManager;
    std::unique_ptr<KIV_SVX::BitrateCalculate> m_pBitrateCalculate;
    std::unique_ptr<KIV_SVX::BitrateConfig> m_pBitrateConfig;
    const std::unique_ptr<Ui::DeviceEditor> ui;
    int m_nSceneIndex = 0;
    bool m_bAppStarted = false;
    int m_nComplexityIndex = 1;
    bool m_bPAL = true;

    // Handlers that a refill of their combo detaches for its duration.
    bool m_bResolutionDetached = false;
    bool m_bEncodingDetached = false;
    // A variable-rate scene without a recommended rate: nothing to add until
    // the user types a rate.
    bool m_bSceneRateMissing = false;
};

#endif // DEVICEEDITOR_H
