<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutClass</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.ui" line="+14"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location line="+98"/>
        <location line="+158"/>
        <location line="+35"/>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <location line="-135"/>
        <location line="+12"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/AboutDialog.cpp" line="+21"/>
        <source>Quarvel</source>
        <translation>Quarvel</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>User Help</source>
        <translation>用户帮助</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>v1.0.0.3build</source>
        <translation>v1.0.0.3build</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Source License</source>
        <translation>开源许可证</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The user manual could not be opened: %1</source>
        <translation>无法打开用户手册：%1</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The program folder could not be opened: %1</source>
        <translation>无法打开程序文件夹：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No user manual found.</source>
        <translation>未找到用户手册。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Open Source Software Licenses file directory failed.</source>
        <translation>无法打开开源软件许可证文件夹。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The folder of open-source licences could not be opened: %1</source>
        <translation>无法打开开源软件许可证文件夹：%1</translation>
    </message>
</context>
<context>
    <name>BandWidthPage</name>
    <message>
        <location filename="../../calculator/ResultPages/BandWidthPage.ui" line="+14"/>
        <source>BandWidthPage</source>
        <translation>BandWidthPage</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:30px; font-weight:600; color:#5e6fec;&quot;&gt;TextLabel&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Device Count(unit)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:30px; font-weight:600; color:#5e6fec;&quot;&gt;TextLabel&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;设备数量（台）&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:72px; font-weight:600; color:#5e6fec;&quot;&gt;80&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; color:#dedede;&quot;&gt;----&lt;/span&gt;&lt;br/&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Channel Count(unit)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:72px; font-weight:600; color:#5e6fec;&quot;&gt;80&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; color:#dedede;&quot;&gt;----&lt;/span&gt;&lt;br/&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;通道数量（路）&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/ResultPages/BandWidthPage.cpp" line="+63"/>
        <source>Channel Counts</source>
        <translation>通道数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Total Band Width(%1)</source>
        <translation>总带宽（%1）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPC Counts</source>
        <translation>IPC 数量</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>DVR Counts</source>
        <translation>DVR 数量</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <location filename="../../toolkit/src/Dialogs/BaseDialog.ui" line="+14"/>
        <source>BaseDialog</source>
        <translation>BaseDialog</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>null content</source>
        <translation>无内容</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>BaseTitle</name>
    <message>
        <location filename="../../toolkit/src/Title/BaseTitle.ui" line="+20"/>
        <source>BaseTitle</source>
        <translation>BaseTitle</translation>
    </message>
</context>
<context>
    <name>CapacityCalculation</name>
    <message>
        <location filename="../../calculator/CapacityPage/CapacityCalculation.ui" line="+26"/>
        <source>CapacityCalculation</source>
        <translation>CapacityCalculation</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Capacity Calculation :</source>
        <translation>容量计算：</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>CustomizedIntValidator</name>
    <message>
        <location filename="../../calculator/ShareFunction/CustomizedIntValidator.cpp" line="+47"/>
        <source>Allowed: %1 to %2</source>
        <translation>允许范围：%1 至 %2</translation>
    </message>
    <message>
        <source>Digits only. %1</source>
        <translation>只能输入数字。%1</translation>
    </message>
    <message>
        <source>No leading zeros. %1</source>
        <translation>不能以 0 开头。%1</translation>
    </message>
</context>
<context>
    <name>DataCalculatorPage</name>
    <message>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.ui" line="+21"/>
        <source>DataCalculatorPage</source>
        <translation>DataCalculatorPage</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>CalTime</source>
        <translation>录像时间</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalDisk</source>
        <translation>磁盘容量</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalBandWith</source>
        <translation>带宽</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>set disk size : </source>
        <translation>磁盘容量： </translation>
    </message>
    <message>
        <location line="+41"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="+179"/>
        <location line="+52"/>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-49"/>
        <location line="+49"/>
        <location line="+42"/>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time :</source>
        <translation>每天录像时长：</translation>
    </message>
    <message>
        <location line="+116"/>
        <location line="+248"/>
        <source>h</source>
        <translation>小时</translation>
    </message>
    <message>
        <location line="-193"/>
        <source>set save time:</source>
        <translation>保存时间：</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>DAY</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WEEK</source>
        <translation>周</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>MONTH</source>
        <translation>月</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time each day :</source>
        <translation>每天录像时长：</translation>
    </message>
    <message>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-80"/>
        <location line="+22"/>
        <source>Day(s)</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="-21"/>
        <location line="+24"/>
        <source>Week(s)</source>
        <translation>周</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Month(s)</source>
        <translation>个月</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Day(s)</source>
        <translation> 天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Week(s)</source>
        <translation> 周</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Month(s)</source>
        <translation> 个月</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Months(s)</source>
        <translation>个月</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> TB</source>
        <translation> TB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> GB</source>
        <translation> GB</translation>
    </message>
</context>
<context>
    <name>DataDisplayPage</name>
    <message>
        <location filename="../../calculator/ResultPages/DataDisplayPage.ui" line="+14"/>
        <source>DataDisplayPage</source>
        <translation>DataDisplayPage</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Video can be saved:</source>
        <translation>录像可保存：</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>By Day</source>
        <translation>按天</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:60pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;天&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:60pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;天&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Day(s)</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>By Week</source>
        <translation>按周</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;周&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;周&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Week(s)</source>
        <translation>周</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>By Month</source>
        <translation>按月</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;月&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;月&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Month(s)</source>
        <translation>个月</translation>
    </message>
</context>
<context>
    <name>DeviceAddPage</name>
    <message>
        <location filename="../../calculator/DeviceList/DeviceAddPage.ui" line="+14"/>
        <source>DeviceAddPage</source>
        <translation>DeviceAddPage</translation>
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
        <translation>清空</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear all the channels?</source>
        <translation>确定清空所有通道吗？</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File (*.pdf )</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved.</source>
        <translation>已保存。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The file could not be saved.</source>
        <translation>无法保存该文件。</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <location line="-371"/>
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device Quantity</source>
        <translation>通道数量</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frame Rate(fps)</source>
        <translation>帧率（fps）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Encoding</source>
        <translation>编码</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recommended Bitrate(kbps)</source>
        <translation>推荐码率（kbps）</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Space Given</source>
        <translation>已知磁盘容量</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk Space</source>
        <translation>磁盘容量</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+12"/>
        <source>Recording Time/day</source>
        <translation>每天录像时长</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Recording Time By Day</source>
        <translation>录像时间（天）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording Time By Week</source>
        <translation>录像时间（周）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time By Month</source>
        <translation>录像时间（月）</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>h</source>
        <translation>小时</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Time Given</source>
        <translation>已知录像时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time</source>
        <translation>录像时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Required Disk Space</source>
        <translation>所需磁盘容量</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Bandwidth</source>
        <translation>带宽</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total device number</source>
        <translation>通道总数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total Band Width</source>
        <translation>总带宽</translation>
    </message>
    <message>
        <location line="+355"/>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>DeviceEditor</name>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+0"/>
        <source>No frame rate to choose: Frame.xml is missing or empty.</source>
        <translation>没有可选的帧率：Frame.xml 缺失或为空。</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.ui" line="+135"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+110"/>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+23"/>
        <source>PAL</source>
        <translation>PAL</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NTSC</source>
        <translation>NTSC</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low: scenarios with limited details, limited movement, e.g. stairway, warehouse, meeting room.</source>
        <translation>低：细节少、运动少的场景，如楼梯间、仓库、会议室。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium: scenarios with medium details, medium movements, e.g. reception, schoolyard parking lot.</source>
        <translation>中：细节和运动适中的场景，如前台、校园、停车场。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High: scenarios with lots of details, lots of movements, or low light, e.g. station, intersection, square.</source>
        <translation>高：细节多、运动多或低照度的场景，如车站、十字路口、广场。</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.ui" line="-121"/>
        <source>DeviceEditor</source>
        <translation>DeviceEditor</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Channel Name :</source>
        <translation>通道名称：</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Channel Counts :</source>
        <translation>通道数量：</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Device Type :</source>
        <translation>设备类型：</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Encode Section :        </source>
        <translation>码率类型：        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fixed Rate</source>
        <translation>定码率</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>VarRate</source>
        <translation>变码率</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>View/Recording</source>
        <translation>预览/录像</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Live view &amp; Recording</source>
        <translation>预览和录像</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Live view</source>
        <translation>预览</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Recording</source>
        <translation>录像</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Encoding Type :</source>
        <translation>编码类型：</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Device Resolution :</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Frame Rate :     </source>
        <translation>帧率：     </translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scene Complexity :</source>
        <translation>场景复杂度：</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+13"/>
        <source>Notes: For some extremely complex scenarios with lots of details and movements, the bitrate is likely to be far higher than recommended value.</source>
        <translation>注意：对于细节和运动极多的复杂场景，实际码率可能远高于推荐值。</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+68"/>
        <source>Recommend Rate :</source>
        <translation>推荐码率：</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>+ Add</source>
        <translation>+ 添加</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 is missing or empty.</source>
        <translation>无可选帧率：%1 缺失或为空。</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 could not be read.</source>
        <translation>无可选帧率：无法读取 %1。</translation>
    </message>
    <message>
        <source>A group needs at least one channel.</source>
        <translation>通道组至少需要一个通道。</translation>
    </message>
    <message>
        <source>A group needs a rate above 0 kbps.</source>
        <translation>通道组的码率须大于 0 kbps。</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is missing.</source>
        <translation>不提供 %1：%2 缺失。</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 could not be read.</source>
        <translation>不提供 %1：无法读取 %2。</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is not a folder.</source>
        <translation>不提供 %1：%2 不是文件夹。</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 holds no usable row.</source>
        <translation>不提供 %1：%2 中没有可用的行。</translation>
    </message>
    <message>
        <source>No encoding to choose: no table in %1 gives a resolution.</source>
        <translation>无可选编码：%1 中没有任何表格提供分辨率。</translation>
    </message>
    <message>
        <source>No resolution to choose: %1 gives none.</source>
        <translation>无可选分辨率：%1 未提供任何分辨率。</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 lists none.</source>
        <translation>无可选帧率：%1 中未列出任何帧率。</translation>
    </message>
</context>
<context>
    <name>DeviceInfoManager</name>
    <message>
        <location filename="../../calculator/DeviceList/DeviceAddPage.cpp" line="-301"/>
        <location filename="../../calculator/Engine/DeviceInfoManager.cpp" line="+13"/>
        <source>IPC</source>
        <translation>IPC</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../calculator/Engine/DeviceInfoManager.cpp" line="+0"/>
        <source>DVR</source>
        <translation>DVR</translation>
    </message>
</context>
<context>
    <name>DeviceItemWidget</name>
    <message>
        <location filename="../../calculator/DeviceCard/DeviceItemWidget.ui" line="+14"/>
        <source>DeviceItemWidget</source>
        <translation>DeviceItemWidget</translation>
    </message>
    <message>
        <location line="+203"/>
        <source>Counts :</source>
        <translation>数量：</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Bit Rate :</source>
        <translation>码率：</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Resolution :</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Encode Type:</source>
        <translation>编码类型：</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Scence Name:</source>
        <translation>场景名称：</translation>
    </message>
</context>
<context>
    <name>NM_Stovix::DeviceItemWidget</name>
    <message>
        <location filename="../../calculator/DeviceCard/DeviceItemWidget.cpp" line="+86"/>
        <source>Counts : %1</source>
        <translation>数量：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Variable Rate : %1 kbps</source>
        <translation>变码率：%1 kbps</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <source>Resolution : %1</source>
        <translation>分辨率：%1</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>Encode Type : %1</source>
        <translation>编码类型：%1</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Scene Type : %1</source>
        <translation>场景类型：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+20"/>
        <source>Fixted Rate : %1 kbps</source>
        <translation>定码率：%1 kbps</translation>
    </message>
    <message>
        <location line="-19"/>
        <location line="+18"/>
        <source>Frame Rate : %1</source>
        <translation>帧率：%1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../calculator/main.cpp" line="+15"/>
        <source>Stovix</source>
        <translation>Stovix</translation>
    </message>
</context>
<context>
    <name>ScenceSelector</name>
    <message>
        <location filename="../../calculator/DeviceEditor/ScenceSelector.ui" line="+14"/>
        <source>ScenceSelector</source>
        <translation>ScenceSelector</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Scence:</source>
        <translation>场景：</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;Get Picture Failure&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;获取图片失败&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/ScenceSelector.cpp" line="+120"/>
        <source>Get Picture Failure</source>
        <translation>获取图片失败</translation>
    </message>
</context>
<context>
    <name>SizeDisplayPage</name>
    <message>
        <location filename="../../calculator/ResultPages/SizeDisplayPage.ui" line="+14"/>
        <source>SizeDisplayPage</source>
        <translation>SizeDisplayPage</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Calculate the required disk capacity :</source>
        <translation>所需磁盘容量：</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;MB&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;MB&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/ResultPages/SizeDisplayPage.cpp" line="+58"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;%1&lt;/span&gt;&lt;span style=&quot; font-size:16pt; color:#467dd3;&quot;&gt;&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;%1&lt;/span&gt;&lt;span style=&quot; font-size:16pt; color:#467dd3;&quot;&gt;&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>StovixMainPage</name>
    <message>
        <location filename="../../calculator/StovixMainPage/StovixMainPage.ui" line="+23"/>
        <source>StovixMainPage</source>
        <translation>StovixMainPage</translation>
    </message>
    <message>
        <location filename="../../calculator/StovixMainPage/StovixMainPage.cpp" line="+73"/>
        <source>Update Scene Template...</source>
        <translation>更新场景模板...</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>Stovix</source>
        <translation>Stovix</translation>
    </message>
    <message>
        <location line="+165"/>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit the Stovix software?</source>
        <translation>确定退出 Stovix 软件吗？</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/TipDialog.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>sure</source>
        <translation>确定吗？</translation>
    </message>
</context>
<context>
    <name>UiSliderLineEditClass</name>
    <message>
        <location filename="../../toolkit/src/ScrollBar/SliderLineEdit.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>UiSnapshotInfoWnd</name>
    <message>
        <location filename="../../toolkit/src/Notice/InformationDlg.ui" line="+20"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>ChkPSWTipHide</source>
        <translation>不再提示</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/UpdateDialog.ui" line="+14"/>
        <source>UpdateDialog</source>
        <translation>UpdateDialog</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>tip text</source>
        <translation>tip text</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Export Data</source>
        <translation>导出模板</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Import Templete</source>
        <translation>导入模板</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Tip: Need to Restart</source>
        <translation>提示：需要重启软件</translation>
    </message>
    <message>
        <location filename="../../calculator/StovixDialogs/UpdateDialog.cpp" line="+24"/>
        <source>Update Data</source>
        <translation>更新场景模板</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Export Success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Failure.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Success.</source>
        <translation>导入成功。</translation>
    </message>
    <message>
        <source>Import Success, Restart Software to Work.</source>
        <translation type="vanished">导入成功，重启软件后生效。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure.</source>
        <translation>导入失败。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: file not readable.</source>
        <translation>导入失败：无法读取文件。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: not a regular file.</source>
        <translation>导入失败：不是普通文件。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the file is empty.</source>
        <translation>导入失败：文件为空。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the first line must be:
%1</source>
        <translation>导入失败：第一行应为：
%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: no valid scene row.</source>
        <translation>导入失败：没有有效的场景行。</translation>
    </message>
    <message>
        <source>Import Failure: the scene table in the program folder could not be replaced; the old one stays.</source>
        <translation>导入失败：无法替换程序文件夹中的场景表，原有场景表保持不变。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path
</source>
        <translation>场景,编码,分辨率,推荐码率(kbps),图片路径
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.265,720P,1204,D:\secne\hospital1.png
</source>
        <translation>医院,H.265,720P,1204,D:\secne\hospital1.png
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.264,1080P,2048,D:\secne\hospital2.png
</source>
        <translation>医院,H.264,1080P,2048,D:\secne\hospital2.png
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Import Failure: the file is too large; a scene table may hold at most %1 MB.</source>
        <translation>文件过大：场景表最大为 %1 MB。</translation>
    </message>
    <message numerus="yes">
        <source>Import Success: %n scene(s) imported.</source>
        <translation>
            <numerusform>导入成功：%n 个场景。</numerusform>
        </translation>
    </message>
    <message>
        <source>Only the first %1 of its %2 scenes will be offered.</source>
        <translation type="vanished">其 %2 个场景中仅提供前 %1 个。</translation>
    </message>
    <message>
        <source>Pictures copied for the first %1 scenes only.</source>
        <translation type="vanished">仅复制了前 %1 个场景的图片。</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) copied.</source>
        <translation>
            <numerusform>已复制 %n 张图片。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) could not be copied.</source>
        <translation>
            <numerusform>%n 张图片无法复制。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import Success: the first %n of %1 scenes imported.</source>
        <translation>
            <numerusform>导入成功：前 %n 个场景（共 %1 个）。</numerusform>
        </translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>非 UTF-8 文本</translation>
    </message>
    <message>
        <source>misplaced quote</source>
        <translation>引号位置有误</translation>
    </message>
    <message>
        <source>fewer than five fields</source>
        <translation>字段少于五个</translation>
    </message>
    <message>
        <source>no valid bitrate</source>
        <translation>码率无效</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) skipped: line %1, %2.</source>
        <translation>
            <numerusform>跳过了 %n 行（首个：第 %1 行，%2）。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WarningDialog</name>
    <message>
        <location filename="../../calculator/StovixDialogs/WarningDialog.ui" line="+26"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceListBorder</name>
    <message>
        <location filename="../../calculator/CapacityPage/WidgetDeviceListBorder.ui" line="+14"/>
        <source>WidgetDeviceListBorder</source>
        <translation>WidgetDeviceListBorder</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#D9DaDb;&quot;&gt;NO DEVICE, &lt;/span&gt;&lt;span style=&quot; font-size:18pt; font-weight:600; color:#D9dadb;&quot;&gt;Please Add Device!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#D9DaDb;&quot;&gt;暂无设备，&lt;/span&gt;&lt;span style=&quot; font-size:18pt; font-weight:600; color:#D9dadb;&quot;&gt;请添加设备！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>kiv::ToolsApplication</name>
    <message>
        <location filename="../../calculator/Services/ToolsApplication.cpp" line="+211"/>
        <location line="+6"/>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Stovix is already running.</source>
        <translation>Stovix 已在运行。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Display resolution less than 1024*768,are you sure to start the program?</source>
        <translation>显示器分辨率低于 1024*768，确定要启动程序吗？</translation>
    </message>
</context>
<context>
    <name>kivui::DialogAbout</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.cpp" line="+15"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> v2.0.0.3</source>
        <translation> v2.0.0.3</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Name: </source>
        <translation>名称： </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version: </source>
        <translation>版本： </translation>
    </message>
</context>
<context>
    <name>kivui::FilterLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/FilterLineEdit.cpp" line="+15"/>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Text</source>
        <translation>清除文本</translation>
    </message>
</context>
<context>
    <name>kivui::GetFileSize</name>
    <message>
        <location filename="../../toolkit/src/Core/Helpers.cpp" line="+109"/>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEdit.cpp" line="+35"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation>输入不能包含以下任何字符：</translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEditEx</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEditEx.cpp" line="+9"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation>输入不能包含以下任何字符：</translation>
    </message>
</context>
<context>
    <name>kivui::WarningDlg</name>
    <message>
        <location filename="../../toolkit/src/Dialogs/WarningDlg.cpp" line="+53"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
