<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AboutClass</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.ui" line="+14"/>
        <source>About</source>
        <translation>О программе</translation>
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
        <translation>Справка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>v1.0.0.3build</source>
        <translation>v1.0.0.3build</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Source License</source>
        <translation>Лицензии открытого ПО</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The user manual could not be opened: %1</source>
        <translation>Не удалось открыть руководство пользователя: %1</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The program folder could not be opened: %1</source>
        <translation>Не удалось открыть папку программы: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No user manual found.</source>
        <translation>Руководство пользователя не найдено.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Open Source Software Licenses file directory failed.</source>
        <translation>Не удалось открыть папку с лицензиями открытого ПО.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <source>The folder of open-source licences could not be opened: %1</source>
        <translation>Не удалось открыть папку с лицензиями открытого ПО: %1</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:30px; font-weight:600; color:#5e6fec;&quot;&gt;TextLabel&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Устройств (шт.)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:72px; font-weight:600; color:#5e6fec;&quot;&gt;80&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; color:#dedede;&quot;&gt;----&lt;/span&gt;&lt;br/&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Channel Count(unit)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:72px; font-weight:600; color:#5e6fec;&quot;&gt;80&lt;/span&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; color:#dedede;&quot;&gt;----&lt;/span&gt;&lt;br/&gt;&lt;br/&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:14px; color:#959595;&quot;&gt;Каналов (шт.)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/ResultPages/BandWidthPage.cpp" line="+63"/>
        <source>Channel Counts</source>
        <translation>Каналов</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Total Band Width(%1)</source>
        <translation>Общая полоса (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPC Counts</source>
        <translation>Количество IPC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>DVR Counts</source>
        <translation>Количество DVR</translation>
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
        <translation>Нет содержимого</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Confirm</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
        <translation>Расчёт ёмкости:</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>CustomizedIntValidator</name>
    <message>
        <location filename="../../calculator/ShareFunction/CustomizedIntValidator.cpp" line="+47"/>
        <source>Allowed: %1 to %2</source>
        <translation>Допустимо: от %1 до %2</translation>
    </message>
    <message>
        <source>Digits only. %1</source>
        <translation>Только цифры. %1</translation>
    </message>
    <message>
        <source>No leading zeros. %1</source>
        <translation>Без ведущих нулей. %1</translation>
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
        <translation>Время записи</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalDisk</source>
        <translation>Объём диска</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CalBandWith</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>set disk size : </source>
        <translation>Объём диска: </translation>
    </message>
    <message>
        <location line="+41"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="+179"/>
        <location line="+52"/>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-49"/>
        <location line="+49"/>
        <location line="+42"/>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time :</source>
        <translation>Запись в сутки:</translation>
    </message>
    <message>
        <location line="+116"/>
        <location line="+248"/>
        <source>h</source>
        <translation>ч</translation>
    </message>
    <message>
        <location line="-193"/>
        <source>set save time:</source>
        <translation>Срок хранения:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>DAY</source>
        <translation>Дни</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WEEK</source>
        <translation>Недели</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>MONTH</source>
        <translation>Месяцы</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>record time each day :</source>
        <translation>Запись в сутки:</translation>
    </message>
    <message>
        <location filename="../../calculator/CalculatorPage/DataCalculatorPage.cpp" line="-80"/>
        <location line="+22"/>
        <source>Day(s)</source>
        <translation>дн.</translation>
    </message>
    <message>
        <location line="-21"/>
        <location line="+24"/>
        <source>Week(s)</source>
        <translation>нед.</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Month(s)</source>
        <translation>мес.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Day(s)</source>
        <translation> дн.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Week(s)</source>
        <translation> нед.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Month(s)</source>
        <translation> мес.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Months(s)</source>
        <translation>мес.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> TB</source>
        <translation> ТБ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> GB</source>
        <translation> ГБ</translation>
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
        <translation>Видео хранится:</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>By Day</source>
        <translation>В днях</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:60pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;天&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:60pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;дн.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Day(s)</source>
        <translation>дн.</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>By Week</source>
        <translation>В неделях</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;周&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;нед.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Week(s)</source>
        <translation>нед.</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>By Month</source>
        <translation>В месяцах</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;月&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:36pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:14pt; color:#467dd3;&quot;&gt;мес.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Month(s)</source>
        <translation>мес.</translation>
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
        <translation>Гбит/с</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mpbs</source>
        <translation>Мбит/с</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kpbs</source>
        <translation>кбит/с</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear all the channels?</source>
        <translation>Удалить все каналы?</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Save File</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File (*.pdf )</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved.</source>
        <translation>Сохранено.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The file could not be saved.</source>
        <translation>Не удалось сохранить файл.</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 не является обычным файлом.</translation>
    </message>
    <message>
        <location line="-371"/>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device Quantity</source>
        <translation>Каналов</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frame Rate(fps)</source>
        <translation>Частота кадров (к/с)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Encoding</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recommended Bitrate(kbps)</source>
        <translation>Рекомендуемый битрейт (кбит/с)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Space Given</source>
        <translation>Заданный объём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk Space</source>
        <translation>Объём диска</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+12"/>
        <source>Recording Time/day</source>
        <translation>Запись в сутки</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Recording Time By Day</source>
        <translation>Время записи (дни)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording Time By Week</source>
        <translation>Время записи (недели)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time By Month</source>
        <translation>Время записи (месяцы)</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>h</source>
        <translation>ч</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Time Given</source>
        <translation>Заданное время</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Time</source>
        <translation>Время записи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Required Disk Space</source>
        <translation>Требуемый объём диска</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Bandwidth</source>
        <translation>Полоса пропускания</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total device number</source>
        <translation>Всего каналов</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total Band Width</source>
        <translation>Общая полоса</translation>
    </message>
    <message>
        <location line="+355"/>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
</context>
<context>
    <name>DeviceEditor</name>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+0"/>
        <source>No frame rate to choose: Frame.xml is missing or empty.</source>
        <translation>Нет частоты кадров для выбора: файл Frame.xml отсутствует или пуст.</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.ui" line="+135"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+110"/>
        <source>Channel Name</source>
        <translation>Имя канала</translation>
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
        <translation>Низкая</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low: scenarios with limited details, limited movement, e.g. stairway, warehouse, meeting room.</source>
        <translation>Низкая: сцены с малым числом деталей и движения, например лестница, склад, переговорная.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium: scenarios with medium details, medium movements, e.g. reception, schoolyard parking lot.</source>
        <translation>Средняя: сцены со средним числом деталей и движения, например ресепшен, школьный двор, парковка.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High: scenarios with lots of details, lots of movements, or low light, e.g. station, intersection, square.</source>
        <translation>Высокая: сцены с большим числом деталей и движения или слабым освещением, например вокзал, перекрёсток, площадь.</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.ui" line="-121"/>
        <source>DeviceEditor</source>
        <translation>DeviceEditor</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Add Device</source>
        <translation>Добавить устройство</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Channel Name :</source>
        <translation>Имя канала:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Channel Counts :</source>
        <translation>Каналов:</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Device Type :</source>
        <translation>Тип устройства:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Encode Section :        </source>
        <translation>Режим битрейта:        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fixed Rate</source>
        <translation>Постоянный</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>VarRate</source>
        <translation>Переменный</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>View/Recording</source>
        <translation>Просмотр/запись</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Live view &amp; Recording</source>
        <translation>Просмотр и запись</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Live view</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Encoding Type :</source>
        <translation>Кодек:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Device Resolution :</source>
        <translation>Разрешение:</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Frame Rate :     </source>
        <translation>Частота кадров:     </translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scene Complexity :</source>
        <translation>Сложность сцены:</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+13"/>
        <source>Notes: For some extremely complex scenarios with lots of details and movements, the bitrate is likely to be far higher than recommended value.</source>
        <translation>Примечание: в очень сложных сценах с большим числом деталей и движения битрейт может быть намного выше рекомендуемого.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../calculator/DeviceEditor/DeviceEditor.cpp" line="+68"/>
        <source>Recommend Rate :</source>
        <translation>Рекомендуемый битрейт:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>+ Add</source>
        <translation>+ Добавить</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 is missing or empty.</source>
        <translation>Нет частоты кадров для выбора: %1 отсутствует или пуст.</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 could not be read.</source>
        <translation>Нет частоты кадров для выбора: не удалось прочитать %1.</translation>
    </message>
    <message>
        <source>A group needs at least one channel.</source>
        <translation>Группе нужен хотя бы один канал.</translation>
    </message>
    <message>
        <source>A group needs a rate above 0 kbps.</source>
        <translation>Группе нужен битрейт больше 0 кбит/с.</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is missing.</source>
        <translation>Кодек %1 недоступен: файл %2 отсутствует.</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 could not be read.</source>
        <translation>Кодек %1 недоступен: не удалось прочитать %2.</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 is not a folder.</source>
        <translation>Кодек %1 недоступен: %2 — не папка.</translation>
    </message>
    <message>
        <source>%1 is not offered: %2 holds no usable row.</source>
        <translation>Кодек %1 недоступен: в %2 нет пригодных строк.</translation>
    </message>
    <message>
        <source>No encoding to choose: no table in %1 gives a resolution.</source>
        <translation>Нет кодека для выбора: ни одна таблица в %1 не даёт разрешений.</translation>
    </message>
    <message>
        <source>No resolution to choose: %1 gives none.</source>
        <translation>Нет разрешения для выбора: %1 не даёт ни одного.</translation>
    </message>
    <message>
        <source>No frame rate to choose: %1 lists none.</source>
        <translation>Нет частоты кадров для выбора: в %1 нет ни одной.</translation>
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
        <translation>Каналов:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Bit Rate :</source>
        <translation>Битрейт:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Resolution :</source>
        <translation>Разрешение:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Encode Type:</source>
        <translation>Кодек:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Scence Name:</source>
        <translation>Сцена:</translation>
    </message>
</context>
<context>
    <name>NM_Stovix::DeviceItemWidget</name>
    <message>
        <location filename="../../calculator/DeviceCard/DeviceItemWidget.cpp" line="+86"/>
        <source>Counts : %1</source>
        <translation>Каналов: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Variable Rate : %1 kbps</source>
        <translation>Переменный битрейт: %1 кбит/с</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <source>Resolution : %1</source>
        <translation>Разрешение: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>Encode Type : %1</source>
        <translation>Кодек: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Scene Type : %1</source>
        <translation>Сцена: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+20"/>
        <source>Fixted Rate : %1 kbps</source>
        <translation>Постоянный битрейт: %1 кбит/с</translation>
    </message>
    <message>
        <location line="-19"/>
        <location line="+18"/>
        <source>Frame Rate : %1</source>
        <translation>Частота кадров: %1</translation>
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
        <translation>Сцена:</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;Get Picture Failure&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-weight:600; color:#acacac;&quot;&gt;Не удалось загрузить изображение&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../calculator/DeviceEditor/ScenceSelector.cpp" line="+120"/>
        <source>Get Picture Failure</source>
        <translation>Не удалось загрузить изображение</translation>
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
        <translation>Требуемый объём диска:</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;MB&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:48pt; color:#467dd3;&quot;&gt;0&lt;/span&gt;&lt;span style=&quot; font-size:20pt; color:#467dd3;&quot;&gt;МБ&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Обновить шаблон сцен...</translation>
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
        <translation>Выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit the Stovix software?</source>
        <translation>Выйти из программы Stovix?</translation>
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
        <translation>Вы уверены?</translation>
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
        <translation>Больше не показывать</translation>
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
        <translation>Экспорт шаблона</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Import Templete</source>
        <translation>Импорт шаблона</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Tip: Need to Restart</source>
        <translation>Подсказка: нужен перезапуск</translation>
    </message>
    <message>
        <location filename="../../calculator/StovixDialogs/UpdateDialog.cpp" line="+24"/>
        <source>Update Data</source>
        <translation>Обновить шаблон сцен</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Export Success.</source>
        <translation>Экспорт выполнен.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Failure.</source>
        <translation>Ошибка экспорта.</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 не является обычным файлом.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Success.</source>
        <translation>Импорт выполнен.</translation>
    </message>
    <message>
        <source>Import Success, Restart Software to Work.</source>
        <translation type="vanished">Импорт выполнен, перезапустите программу.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure.</source>
        <translation>Ошибка импорта.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: file not readable.</source>
        <translation>Ошибка импорта: файл не читается.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: not a regular file.</source>
        <translation>Ошибка импорта: это не обычный файл.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the file is empty.</source>
        <translation>Ошибка импорта: файл пуст.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: the first line must be:
%1</source>
        <translation>Не таблица сцен. Первая строка должна быть:
%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Import Failure: no valid scene row.</source>
        <translation>Ошибка импорта: нет верных строк сцен.</translation>
    </message>
    <message>
        <source>Import Failure: the scene table in the program folder could not be replaced; the old one stays.</source>
        <translation>Ошибка импорта: не удалось заменить таблицу сцен в папке программы; прежняя таблица сохранена.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path
</source>
        <translation>Сцена,Кодек,Разрешение,Рекомендуемый битрейт (кбит/с),Путь к изображению
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.265,720P,1204,D:\secne\hospital1.png
</source>
        <translation>Больница,H.265,720P,1204,D:\secne\hospital1.png
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hospital,H.264,1080P,2048,D:\secne\hospital2.png
</source>
        <translation>Больница,H.264,1080P,2048,D:\secne\hospital2.png
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save File</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Import Failure: the file is too large; a scene table may hold at most %1 MB.</source>
        <translation>Файл слишком большой: таблица сцен может занимать не более %1 МБ.</translation>
    </message>
    <message numerus="yes">
        <source>Import Success: %n scene(s) imported.</source>
        <translation>
            <numerusform>Импорт выполнен: %n сцена.</numerusform>
            <numerusform>Импорт выполнен: %n сцены.</numerusform>
            <numerusform>Импорт выполнен: %n сцен.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only the first %1 of its %2 scenes will be offered.</source>
        <translation type="vanished">Из её %2 сцен будут предложены только первые %1.</translation>
    </message>
    <message>
        <source>Pictures copied for the first %1 scenes only.</source>
        <translation type="vanished">Изображения скопированы только для первых %1 сцен.</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) copied.</source>
        <translation>
            <numerusform>Скопировано %n изображение.</numerusform>
            <numerusform>Скопировано %n изображения.</numerusform>
            <numerusform>Скопировано %n изображений.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) could not be copied.</source>
        <translation>
            <numerusform>%n изображение не удалось скопировать.</numerusform>
            <numerusform>%n изображения не удалось скопировать.</numerusform>
            <numerusform>%n изображений не удалось скопировать.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import Success: the first %n of %1 scenes imported.</source>
        <translation>
            <numerusform>Импорт выполнен: %n сцена из %1.</numerusform>
            <numerusform>Импорт выполнен: %n сцены из %1.</numerusform>
            <numerusform>Импорт выполнен: %n сцен из %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>не текст UTF-8</translation>
    </message>
    <message>
        <source>misplaced quote</source>
        <translation>кавычка не на месте</translation>
    </message>
    <message>
        <source>fewer than five fields</source>
        <translation>меньше пяти полей</translation>
    </message>
    <message>
        <source>no valid bitrate</source>
        <translation>неверный битрейт</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) skipped: line %1, %2.</source>
        <translation>
            <numerusform>Пропущено строк: %n (первая — №%1, %2).</numerusform>
            <numerusform>Пропущено строк: %n (первая — №%1, %2).</numerusform>
            <numerusform>Пропущено строк: %n (первая — №%1, %2).</numerusform>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#D9DaDb;&quot;&gt;НЕТ УСТРОЙСТВ. &lt;/span&gt;&lt;span style=&quot; font-size:18pt; font-weight:600; color:#D9dadb;&quot;&gt;Добавьте устройство!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>kiv::ToolsApplication</name>
    <message>
        <location filename="../../calculator/Services/ToolsApplication.cpp" line="+211"/>
        <location line="+6"/>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Stovix is already running.</source>
        <translation>Программа Stovix уже запущена.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Display resolution less than 1024*768,are you sure to start the program?</source>
        <translation>Разрешение экрана меньше 1024*768. Всё равно запустить программу?</translation>
    </message>
</context>
<context>
    <name>kivui::DialogAbout</name>
    <message>
        <location filename="../../toolkit/src/About/DialogAbout.cpp" line="+15"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> v2.0.0.3</source>
        <translation> v2.0.0.3</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Name: </source>
        <translation>Название: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version: </source>
        <translation>Версия: </translation>
    </message>
</context>
<context>
    <name>kivui::FilterLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/FilterLineEdit.cpp" line="+15"/>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Text</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>kivui::GetFileSize</name>
    <message>
        <location filename="../../toolkit/src/Core/Helpers.cpp" line="+109"/>
        <source>%1 TB</source>
        <translation>%1 ТБ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEdit</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEdit.cpp" line="+35"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation>Ввод не может содержать следующие символы:</translation>
    </message>
</context>
<context>
    <name>kivui::ValidateLineEditEx</name>
    <message>
        <location filename="../../toolkit/src/LineEdit/ValidateLineEditEx.cpp" line="+9"/>
        <source>Input cannot contain any of the following characters:</source>
        <translation>Ввод не может содержать следующие символы:</translation>
    </message>
</context>
<context>
    <name>kivui::WarningDlg</name>
    <message>
        <location filename="../../toolkit/src/Dialogs/WarningDlg.cpp" line="+53"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>
