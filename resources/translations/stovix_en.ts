<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutClass</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.ui" line="+14"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+98"/>
        <location line="+158"/>
        <location line="+35"/>
        <source>PushButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-135"/>
        <location line="+12"/>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/AboutDialog.cpp" line="+21"/>
        <source>Quarvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>User Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>v1.0.0.3build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Source License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The user manual could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The program folder could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No user manual found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Open Source Software Licenses file directory failed.</source>
        <translation>The folder Open Source Software Licenses could not be opened.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of open-source licences could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BandWidthPage</name>
    <message>
        <location filename="../../calculator/ResultPages/BandWidthPage.ui" line="+14"/>
        <source>BandWidthPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:30px; font-weight:600; color:#5e6fec;&quot;&gt;TextLabel&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Device Count(unit)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+83"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:72px; font-weight:600; color:#5e6fec;&quot;&gt;80&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; color:#dedede;&quot;&gt;----&lt;/span&gt;&lt;br/&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Channel Count(unit)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../calculator/ResultPages/BandWidthPage.cpp" line="+63"/>
        <source>Channel Counts</source>
        <translation>Channel Count</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Total Band Width(%1)</source>
        <translation>Total Bandwidth (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPC Counts</source>
        <translation>IPC Count</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>DVR Counts</source>
        <translation>DVR Count</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <location filename="../../toolkit/src/Dialogs/BaseDialog.ui" line="+14"/>
        <source>BaseDialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>null content</source>
        <translation>No content</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseTitle</name>
    <message>
        <location filename="../../toolkit/src/Title/BaseTitle.ui" line="+20"/>
        <source>BaseTitle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapacityCalculation</name>
    <message>
        <location filename="../../calculator/CapacityPage/CapacityCalculation.ui" line="+26"/>
        <source>CapacityCalculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Capacity Calculation :</source>
        <translation>Capacity Calculation</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizedIntValidator</name>
    <message>
        <location filename="../../calculator/ShareFunction/CustomizedIntValidator.cpp" line="+47"/>
        <source>Allowed: %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits only. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No leading zeros. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataCalculatorPage</name>
    <message>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.ui" line="+21"/>
        <source>DataCalculatorPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>CalTime</source>
        <translation>Recording Time</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalDisk</source>
        <translation>Disk Capacity</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalBandWith</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>set disk size : </source>
        <translation>Set disk size: </translation>
    </message>
    <message>
        <location line="+41"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="+179"/>
        <location line="+52"/>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-49"/>
        <location line="+49"/>
        <location line="+42"/>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time :</source>
        <translation>Record time per day:</translation>
    </message>
    <message>
        <location line="+116"/>
        <location line="+248"/>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-193"/>
        <source>set save time:</source>
        <translation>Set save time:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>DAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WEEK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>MONTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time each day :</source>
        <translation>Record time each day:</translation>
    </message>
    <message>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-80"/>
        <location line="+22"/>
        <source>Day(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-21"/>
        <location line="+24"/>
        <source>Week(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Month(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Day(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Week(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Month(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Months(s)</source>
        <translation>Month(s)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> GB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataDisplayPage</name>
    <message>
        <location filename="../../calculator/ResultPages/DataDisplayPage.ui" line="+14"/>
        <source>DataDisplayPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Video can be saved:</source>
        <translation>Video can be kept for:</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>By Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:60pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;天&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Day(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+125"/>
        <source>By Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;周&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Week(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+101"/>
        <source>By Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;月&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Month(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceAddPage</name>
    <message>
        <location filename="../../calculator/DeviceList/DeviceAddPage.ui" line="+14"/>
        <source>DeviceAddPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceList/DeviceAddPage.cpp" line="+52"/>
        <source>Gpbs</source>
        <translation>Gbps</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mpbs</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kpbs</source>
        <translation>kbps</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear all the channels?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File (*.pdf )</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The file could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-371"/>
        <source>Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device Quantity</source>
        <translation>Channel Quantity</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frame Rate(fps)</source>
        <translation>Frame Rate (fps)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recommended Bitrate(kbps)</source>
        <translation>Recommended Bitrate (kbps)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Space Given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+12"/>
        <source>Recording Time/day</source>
        <translation>Recording Hours/Day</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Recording Time By Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording Time By Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time By Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Time Given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Required Disk Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total device number</source>
        <translation>Total Channels</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total Band Width</source>
        <translation>Total Bandwidth</translation>
    </message>
    <message>
        <location line="+355"/>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceEditor</name>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+0"/>
        <source>No frame rate to choose: Frame.xml is missing or empty.</source>
        <translation>There is no frame rate to choose: Frame.xml is missing or empty.</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.ui" line="+14"/>
        <source>DeviceEditor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Channel Name :</source>
        <translation>Channel Name:</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+110"/>
        <source>Channel Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Channel Counts :</source>
        <translation>Channel Count:</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Device Type :</source>
        <translation>Device Type:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Encode Section :        </source>
        <translation>Bitrate Type:        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fixed Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>VarRate</source>
        <translation>Variable Rate</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>View/Recording</source>
        <translation>Live View/Recording</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Live view &amp; Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Live view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Encoding Type :</source>
        <translation>Encoding Type:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Device Resolution :</source>
        <translation>Device Resolution:</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Frame Rate :     </source>
        <translation>Frame Rate:     </translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scene Complexity :</source>
        <translation>Scene Complexity:</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+59"/>
        <source>Notes: For some extremely complex scenarios with lots of details and movements, the bitrate is likely to be far higher than recommended value.</source>
        <translation>Note: in extremely complex scenes with lots of details and movements, the bitrate is likely to be far higher than the recommended value.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+68"/>
        <source>Recommend Rate :</source>
        <translation>Recommended Rate:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>+ Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="-104"/>
        <source>PAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NTSC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low: scenarios with limited details, limited movement, e.g. stairway, warehouse, meeting room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium: scenarios with medium details, medium movements, e.g. reception, schoolyard parking lot.</source>
        <translation>Medium: scenarios with medium details, medium movements, e.g. reception, schoolyard, parking lot.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High: scenarios with lots of details, lots of movements, or low light, e.g. station, intersection, square.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 is missing or empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A group needs at least one channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A group needs a rate above 0 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not offered: %2 could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not offered: %2 holds no usable row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No encoding to choose: no table in %1 gives a resolution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No resolution to choose: %1 gives none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 lists none.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInfoManager</name>
    <message>
        <location filename="../../calculator/DeviceList/DeviceAddPage.cpp" line="-301"/>
        <location filename="../../calculator/Engine/DeviceInfoManager.cpp" line="+13"/>
        <source>IPC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../calculator/Engine/DeviceInfoManager.cpp" line="+0"/>
        <source>DVR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceItemWidget</name>
    <message>
        <location filename="../../calculator/DeviceCard/DeviceItemWidget.ui" line="+14"/>
        <source>DeviceItemWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+203"/>
        <source>Counts :</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Bit Rate :</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Resolution :</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Encode Type:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Scence Name:</source>
        <translation>Scene:</translation>
    </message>
</context>
<context>
    <name>NM_Stovix::DeviceItemWidget</name>
    <message>
        <location filename="../../calculator/DeviceCard/DeviceItemWidget.cpp" line="+86"/>
        <source>Counts : %1</source>
        <translation>Channels: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Variable Rate : %1 kbps</source>
        <translation>Variable Rate: %1 kbps</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <source>Resolution : %1</source>
        <translation>Resolution: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>Encode Type : %1</source>
        <translation>Encoding: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Scene Type : %1</source>
        <translation>Scene: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+20"/>
        <source>Fixted Rate : %1 kbps</source>
        <translation>Fixed Rate: %1 kbps</translation>
    </message>
    <message>
        <location line="-19"/>
        <location line="+18"/>
        <source>Frame Rate : %1</source>
        <translation>Frame Rate: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../calculator/main.cpp" line="+15"/>
        <source>Stovix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScenceSelector</name>
    <message>
        <location filename="../../calculator/DeviceEditor/ScenceSelector.ui" line="+14"/>
        <source>ScenceSelector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Scence:</source>
        <translation>Scene:</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;Get Picture Failure&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;Picture not available&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/ScenceSelector.cpp" line="+120"/>
        <source>Get Picture Failure</source>
        <translation>Picture not available</translation>
    </message>
</context>
<context>
    <name>SizeDisplayPage</name>
    <message>
        <location filename="../../calculator/ResultPages/SizeDisplayPage.ui" line="+14"/>
        <source>SizeDisplayPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Calculate the required disk capacity :</source>
        <translation>Required disk capacity:</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;MB&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../calculator/ResultPages/SizeDisplayPage.cpp" line="+58"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;%1&lt;/span&gt;&lt;span style=&quot; font-size:16pt; color:#467dd3;&quot;&gt;&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StovixMainPage</name>
    <message>
        <location filename="../../calculator/StovixMainPage/StovixMainPage.ui" line="+23"/>
        <source>StovixMainPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../calculator/StovixMainPage/StovixMainPage.cpp" line="+73"/>
        <source>Update Scene Template...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>Stovix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+165"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit the Stovix software?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/TipDialog.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>sure</source>
        <translation>Are you sure?</translation>
    </message>
</context>
<context>
    <name>UiSliderLineEditClass</name>
    <message>
        <location filename="../../toolkit/src/ScrollBar/SliderLineEdit.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiSnapshotInfoWnd</name>
    <message>
        <location filename="../../toolkit/src/Notice/InformationDlg.ui" line="+20"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>ChkPSWTipHide</source>
        <translation>Don&apos;t show this again</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>1/1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/UpdateDialog.ui" line="+14"/>
        <source>UpdateDialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+92"/>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>tip text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Export Data</source>
        <translation>Export Template</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Import Templete</source>
        <translation>Import Template</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Tip: Need to Restart</source>
        <translation>Tip: an import takes effect after a restart</translation>
    </message>
    <message>
        <location filename="../../calculator/StovixDialogs/UpdateDialog.cpp" line="+24"/>
        <source>Update Data</source>
        <translation>Update Scene Template</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Export Success.</source>
        <translation>Template exported.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Failure.</source>
        <translation>The template could not be exported.</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Success.</source>
        <translation>Scene table imported.</translation>
    </message>
    <message>
        <source>Import Success, Restart Software to Work.</source>
        <translation type="vanished">Scene table imported. Restart Stovix to use it.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure.</source>
        <translation>The scene table could not be imported.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: file not readable.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: not a regular file.</source>
        <translation>Not a regular file: choose a CSV file.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the first line must be:
%1</source>
        <translation>Not a scene table: its first line must be:
%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: no valid scene row.</source>
        <translation>The file holds no valid scene row.</translation>
    </message>
    <message>
        <source>Import Failure: the scene table in the program folder could not be replaced; the old one stays.</source>
        <translation>The scene table in the program folder could not be replaced; the old one stays.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.265,720P,1204,D:\secne\hospital1.png
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.264,1080P,2048,D:\secne\hospital2.png
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Failure: the file is too large; a scene table may hold at most %1 MB.</source>
        <translation>The file is too large: a scene table may hold at most %1 MB.</translation>
    </message>
    <message numerus="yes">
        <source>Import Success: %n scene(s) imported.</source>
        <translation>
            <numerusform>Scene table imported: %n scene.</numerusform>
            <numerusform>Scene table imported: %n scenes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only the first %1 of its %2 scenes will be offered.</source>
        <translation type="vanished"></translation>
    </message>
    <message>
        <source>Pictures copied for the first %1 scenes only.</source>
        <translation type="vanished"></translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) copied.</source>
        <translation>
            <numerusform>%n picture copied.</numerusform>
            <numerusform>%n pictures copied.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) could not be copied.</source>
        <translation>
            <numerusform>%n picture could not be copied.</numerusform>
            <numerusform>%n pictures could not be copied.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import Success: the first %n of %1 scenes imported.</source>
        <translation>
            <numerusform>Scene table imported: the first %n of %1 scenes.</numerusform>
            <numerusform>Scene table imported: the first %n of %1 scenes.</numerusform>
        </translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>misplaced quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fewer than five fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no valid bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) skipped: line %1, %2.</source>
        <translation>
            <numerusform>%n row skipped: line %1, %2.</numerusform>
            <numerusform>%n rows skipped, the first: line %1, %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WarningDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/WarningDialog.ui" line="+26"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetDeviceListBorder</name>
    <message>
        <location filename="../../calculator/CapacityPage/WidgetDeviceListBorder.ui" line="+14"/>
        <source>WidgetDeviceListBorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#D9DaDb;&quot;&gt;NO DEVICE, &lt;/span&gt;&lt;span style=&quot; font-size:18pt; font-weight:600; color:#D9dadb;&quot;&gt;Please Add Device!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiv::ToolsApplication</name>
    <message>
        <location filename="../../calculator/Services/ToolsApplication.cpp" line="+211"/>
        <location line="+6"/>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Stovix is already running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Display resolution less than 1024*768,are you sure to start the program?</source>
        <translation>Display resolution less than 1024*768, are you sure to start the program?</translation>
    </message>
</context>
<context>
    <name>kivui::DialogAbout</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.cpp" line="+15"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source> v2.0.0.3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivui::FilterLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/FilterLineEdit.cpp" line="+15"/>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivui::GetFileSize</name>
    <message>
        <location filename="../../toolkit/src/Core/Helpers.cpp" line="+109"/>
        <source>%1 TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEdit.cpp" line="+35"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEditEx</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEditEx.cpp" line="+9"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivui::WarningDlg</name>
    <message>
        <location filename="../../toolkit/src/Dialogs/WarningDlg.cpp" line="+53"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
