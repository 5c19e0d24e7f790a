<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CameraAlignCapture</name>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="174"/>
        <source>1) Move the position of the control laser head so that it does not appear in the camera view.</source>
        <translation>1) 移动激光头，使其不出现在相机画面中。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="176"/>
        <source>XY step length(mm)</source>
        <translation>XY 步长(mm)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="177"/>
        <source>Speed(mm/s)</source>
        <translation>速度(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="178"/>
        <source>1) Press the following button to capture the aligned image.</source>
        <translation>1) 按下面的按钮拍摄对齐用的图像。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="179"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="180"/>
        <source>Image capture</source>
        <translation>拍摄图像</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="181"/>
        <source>2) When the captured image clearly shows all four corners, click Next to continue. If the captured image is distorted or incomplete, run the Lens Calibration Wizard.</source>
        <translation>2) 当拍摄的图像清楚地显示出全部四个角时，点击“下一步”继续。如果图像变形或不完整，请先运行镜头校准向导。</translation>
    </message>
</context>
<context>
    <name>CameraAlignMarker</name>
    <message>
        <location filename="../../preview/cameraalignmarker.cpp" line="78"/>
        <source>Locate the four corner markers by panning and zooming, and click on the center of each marker as precisely as possible. Be sure to mark the corners in numbered order (1, 2, 3, 4). To mark a corner, click the left mouse button and drag the image with the right mouse button. Once you have marked all four corners, click Next to continue.</source>
        <translation>通过平移和缩放找到四个角上的标记，并尽量准确地点击每个标记的中心。请务必按编号顺序（1、2、3、4）标记各角。单击鼠标左键标记一个角，按住鼠标右键拖动图像。四个角都标记完成后，点击“下一步”继续。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignmarker.cpp" line="83"/>
        <source>Click the view canvas marker:</source>
        <translation>已在画面中点击的标记：</translation>
    </message>
</context>
<context>
    <name>CameraAlignProduce</name>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="305"/>
        <source>The camera alignment job could not be written: %1</source>
        <translation>无法写入相机对齐任务：%1</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="171"/>
        <source>To align the camera view, we&apos;ll cut out the image below on a piece of paper, cardboard, or a piece of treasure wood. The material should be at least 200 mm (8 inches) square, the size of a regular piece of stationery.</source>
        <translation>为了对齐相机视野，我们将在一张纸、纸板或木板上切割出下面的图案。材料至少应为 200 mm（8 英寸）见方，相当于一张普通信纸的大小。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="176"/>
        <source>1) Put a piece of material at least 200mm*200mm in the center of the work area. Set the material thickness appropriately.</source>
        <translation>1) 在工作区域中央放一块至少 200mm*200mm 的材料，并设置合适的材料厚度。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="179"/>
        <source>Material thickness (mm)</source>
        <translation>材料厚度 (mm)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="181"/>
        <source>2) Enter the appropriate speed and power system settings to get a more pronounced dark surface mark on the selected material.</source>
        <translation>2) 输入合适的速度和功率，以便在所选材料上得到更明显的深色标记。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="183"/>
        <source>Fill Speed(mm/s)</source>
        <translation>填充速度(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="184"/>
        <source>Fill Power(%)</source>
        <translation>填充功率(%)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="185"/>
        <source>Line Speed(mm/s)</source>
        <translation>线条速度(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="186"/>
        <source>Line Power(%)</source>
        <translation>线条功率(%)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="187"/>
        <source>Proportion</source>
        <translation>比例</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="188"/>
        <source>Gas-assisted</source>
        <translation>气体辅助</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="190"/>
        <source>1) Click the Frame button to make sure the material is positioned correctly.</source>
        <translation>1) 点击“走边框”按钮，确认材料放置的位置正确。</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="191"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="192"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="193"/>
        <source>2) Run the cut, adjusting as needed to get a dark output on the material. When you&apos;re done, click Next to continue</source>
        <translation>2) 开始切割，必要时调整参数，使材料上留下清晰的深色痕迹。完成后点击“下一步”继续</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="196"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="197"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="240"/>
        <source>The camera alignment target could not be read from %1, so it cannot be framed or cut. Reinstall the program to restore it.</source>
        <translation>无法从 %1 读取相机对齐靶标，因此无法走边框或切割。请重新安装软件以恢复该文件。</translation>
    </message>
</context>
<context>
    <name>CameraAlignTips</name>
    <message>
        <location filename="../../preview/cameraaligntips.cpp" line="38"/>
        <source>Tips for action</source>
        <translation>操作提示</translation>
    </message>
</context>
<context>
    <name>CameraStation</name>
    <message>
        <location filename="../../camera/camerastation.cpp" line="223"/>
        <source>Four markers are needed to align the camera; %1 were marked.</source>
        <translation>对齐相机需要四个标记；当前只标记了 %1 个。</translation>
    </message>
</context>
<context>
    <name>ClipartWidget</name>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="69"/>
        <source>图形库</source>
        <translation>图形库</translation>
    </message>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="73"/>
        <source>The clip-art folder %1 does not exist.</source>
        <translation>图形库文件夹 %1 不存在。</translation>
    </message>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="76"/>
        <source>The clip-art folder %1 cannot be read.</source>
        <translation>无法读取图形库文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>CncToolLibrary</name>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="86"/>
        <source>it is not a JSON text (%1 at character %2).</source>
        <translation>它不是 JSON 文本（第 %2 个字符处：%1）。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="91"/>
        <source>it holds no list of tools.</source>
        <translation>其中没有刀具列表。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="100"/>
        <source>tool %1 has no name.</source>
        <translation>刀具 %1 没有名称。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="105"/>
        <source>the comment of tool %1 is no text.</source>
        <translation>刀具 %1 的备注不是文本。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="112"/>
        <source>&quot;%1&quot; of tool %2 is not a whole number of zero or more.</source>
        <translation>刀具 %2 的“%1”不是大于或等于零的整数。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="118"/>
        <source>&quot;%1&quot; of tool %2 is not a number of zero or more.</source>
        <translation>刀具 %2 的“%1”不是大于或等于零的数。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="142"/>
        <source>it could not be opened (%1).</source>
        <translation>无法打开（%1）。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="146"/>
        <source>it is larger than a tool file can be (%1 bytes at most).</source>
        <translation>它超过了刀具文件的大小上限（最多 %1 字节）。</translation>
    </message>
    <message>
        <source>A tool needs a name.</source>
        <translation>刀具需要名称。</translation>
    </message>
    <message>
        <source>A tool&apos;s diameter is more than 0 mm.</source>
        <translation>刀具直径须大于 0 mm。</translation>
    </message>
    <message>
        <source>A tool&apos;s feed rate and incision rate are more than 0 mm/min.</source>
        <translation>刀具的进给速度和下刀速度须大于 0 mm/min。</translation>
    </message>
    <message>
        <source>it could not be written (%1).</source>
        <translation>无法写入（%1）。</translation>
    </message>
    <message>
        <source>A tool&apos;s number is one from %1 to %2: a tool change names the tool by it.</source>
        <translation>刀具编号须在 %1 到 %2 之间：换刀时按编号指明刀具。</translation>
    </message>
    <message>
        <source>Tool number %1 is taken by &quot;%2&quot;: a tool change could not tell the two apart.</source>
        <translation>刀具编号 %1 已被“%2”使用：换刀时无法区分这两把刀具。</translation>
    </message>
    <message>
        <source>tool %1 has the number %2 of &quot;%3&quot;, another tool.</source>
        <translation>刀具 %1 的编号 %2 已被另一把刀具“%3”使用。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="83"/>
        <source>tool %1: %2</source>
        <translation>第 %1 把刀具：%2</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="95"/>
        <source>The tool library file %1 could not be read: %2 It was kept as %3, and the library starts with the default tool.</source>
        <translation>无法读取刀具库文件 %1：%2 该文件已保留为 %3，刀具库从默认刀具开始。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="95"/>
        <source>The tool library file %1 could not be read: %2 It could not be moved aside either; the library starts with the default tool, and what is changed in it is not kept.</source>
        <translation>无法读取刀具库文件 %1：%2 该文件也无法移到一旁；刀具库从默认刀具开始，对它的更改不会保存。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="301"/>
        <source>The library&apos;s first tool, %1, stays: it is what every library starts with.</source>
        <translation>刀具库的第一把刀具 %1 不能删除：每个刀具库都从它开始。</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="303"/>
        <source>The tool %1 cuts the toolpath(s) %2: give them another tool first.</source>
        <translation>刀具 %1 正用于刀具路径 %2：请先为它们换用其他刀具。</translation>
    </message>
</context>
<context>
    <name>ConnectIPPrivate</name>
    <message>
        <location filename="../../devices/connectip.cpp" line="29"/>
        <source>请输入设备IP地址</source>
        <translation>请输入设备IP地址</translation>
    </message>
</context>
<context>
    <name>ConnectUSB</name>
    <message>
        <location filename="../../devices/connectusb.cpp" line="47"/>
        <source>Select Serial Port</source>
        <translation>选择串口</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="49"/>
        <source>Select Device</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="56"/>
        <source>Or type the port&apos;s path, e.g. /dev/ttyUSB0</source>
        <translation>或输入端口路径，例如 /dev/ttyUSB0</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="26"/>
        <location filename="../../devices/connectusb.cpp" line="152"/>
        <location filename="../../devices/dlgconnectdevice.cpp" line="215"/>
        <source>(Choose)</source>
        <translation>（请选择）</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="55"/>
        <source>Reached through its own USB link: no port to type</source>
        <translation>通过设备自身的USB连接：无需输入端口</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="98"/>
        <location filename="../../devices/connectusb.cpp" line="152"/>
        <source>(Auto)</source>
        <translation>（自动）</translation>
    </message>
</context>
<context>
    <name>ConnectWiFi</name>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="36"/>
        <source>Select Local Network Card</source>
        <translation>选择本地网卡</translation>
    </message>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="37"/>
        <source>Select Device</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="82"/>
        <location filename="../../devices/connectwifi.cpp" line="112"/>
        <source>(Auto)</source>
        <translation>（自动）</translation>
    </message>
</context>
<context>
    <name>CreationBoxFields</name>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="71"/>
        <source>长度</source>
        <translation>长度</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="72"/>
        <source>宽度</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="73"/>
        <source>高度</source>
        <translation>高度</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="74"/>
        <source>凹槽大小</source>
        <translation>凹槽大小</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="75"/>
        <source>厚度</source>
        <translation>厚度</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="76"/>
        <source>激光补偿</source>
        <translation>激光补偿</translation>
    </message>
</context>
<context>
    <name>CreationGear</name>
    <message>
        <location filename="../../generators/creationgear.cpp" line="63"/>
        <source>齿轮属性</source>
        <translation>齿轮属性</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="65"/>
        <source>旋转角度</source>
        <translation>旋转角度</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="65"/>
        <source>齿数</source>
        <translation>齿数</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="66"/>
        <source>模数</source>
        <translation>模数</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="66"/>
        <source>压力角</source>
        <translation>压力角</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="67"/>
        <source>齿顶高</source>
        <translation>齿顶高</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="67"/>
        <source>齿根高</source>
        <translation>齿根高</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="68"/>
        <source>齿顶线段数</source>
        <translation>齿顶线段数</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="68"/>
        <source>齿根线段数</source>
        <translation>齿根线段数</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="72"/>
        <source>绘制所有齿</source>
        <translation>绘制所有齿</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="72"/>
        <source>绘制对称面</source>
        <translation>绘制对称面</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="73"/>
        <source>绘制齿顶圆</source>
        <translation>绘制齿顶圆</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="73"/>
        <source>绘制节圆</source>
        <translation>绘制节圆</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="74"/>
        <source>绘制基圆</source>
        <translation>绘制基圆</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="74"/>
        <source>绘制根圆</source>
        <translation>绘制根圆</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="75"/>
        <source>绘制压力线</source>
        <translation>绘制压力线</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="75"/>
        <source>绘制压力限制</source>
        <translation>绘制压力限制</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="76"/>
        <source>计算干涉</source>
        <translation>计算干涉</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="79"/>
        <source>干涉线段数</source>
        <translation>干涉线段数</translation>
    </message>
</context>
<context>
    <name>CreationRectangleBox</name>
    <message>
        <location filename="../../generators/creationrectanglebox.cpp" line="29"/>
        <source>盒子属性</source>
        <translation>盒子属性</translation>
    </message>
</context>
<context>
    <name>CreationRoundBox</name>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="62"/>
        <source>盒子属性</source>
        <translation>盒子属性</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="64"/>
        <source>圆角</source>
        <translation>圆角</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="65"/>
        <source>横向间距</source>
        <translation>横向间距</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="66"/>
        <source>纵向间距</source>
        <translation>纵向间距</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="67"/>
        <source>纵向数量</source>
        <translation>纵向数量</translation>
    </message>
</context>
<context>
    <name>DesignWidget</name>
    <message>
        <location filename="../../design/designwidget.cpp" line="270"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="271"/>
        <source>左对齐</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="272"/>
        <source>水平居中</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="273"/>
        <source>右对齐</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="274"/>
        <source>顶部对齐</source>
        <translation>顶部对齐</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="275"/>
        <source>垂直对齐</source>
        <translation>垂直对齐</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="276"/>
        <source>底部对齐</source>
        <translation>底部对齐</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="277"/>
        <source>水平分布</source>
        <translation>水平分布</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="278"/>
        <source>垂直分布</source>
        <translation>垂直分布</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>DeviceProfile</name>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="39"/>
        <location filename="../../devices/deviceprofile.cpp" line="86"/>
        <location filename="../../devices/deviceprofile.cpp" line="230"/>
        <source>it is missing.</source>
        <translation>缺少该项。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="43"/>
        <source>it must be a number of millimetres above 0 and at most %1.</source>
        <translation>必须是大于 0 且不超过 %1 的毫米数。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="76"/>
        <source>it must be a list holding at least one device.</source>
        <translation>必须是至少包含一台设备的列表。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="92"/>
        <source>&quot;%1&quot; is no control type (GRBL, Veltra, Orrel or Laser).</source>
        <translation>“%1”不是控制类型（GRBL、Veltra、Orrel 或 Laser）。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="99"/>
        <source>it must be 0, 1, 2 or 3.</source>
        <translation>必须是 0、1、2 或 3。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="299"/>
        <source>%1 is no device profile: the name must end in .tkdev, .lbdev or .vcdev.</source>
        <translation>%1 不是设备配置文件：文件名必须以 .tkdev、.lbdev 或 .vcdev 结尾。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="303"/>
        <source>The device profile %1 could not be opened: %2</source>
        <translation>无法打开设备配置文件 %1：%2</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="307"/>
        <source>The device profile %1 was not imported: it is no readable JSON object.</source>
        <translation>设备配置文件 %1 未导入：它不是可读的 JSON 对象。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="311"/>
        <source>The device profile %1 was not imported: &quot;%2&quot;: %3</source>
        <translation>设备配置文件 %1 未导入：“%2”：%3</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="320"/>
        <source>%1 was not written: a device profile&apos;s name ends in .tkdev.</source>
        <translation>%1 未写入：设备配置文件名须以 .tkdev 结尾。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="326"/>
        <source>%1 was not written: out of memory.</source>
        <translation>%1 未写入：内存不足。</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="330"/>
        <source>%1 was not written: %2</source>
        <translation>%1 未写入：%2</translation>
    </message>
</context>
<context>
    <name>DitherSample</name>
    <message>
        <location filename="../../laser/dithersample.cpp" line="85"/>
        <source>Dither Sample</source>
        <translation>抖动示例</translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="88"/>
        <source>激光设备控制软件，支持雕刻/切割/打标全流程，高效精准，轻松上手。</source>
        <translation>激光设备控制软件，支持雕刻/切割/打标全流程，高效精准，轻松上手。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="89"/>
        <source>软件使用中如有问题，欢迎邮件反馈：</source>
        <translation>软件使用中如有问题，欢迎邮件反馈：</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="90"/>
        <source>感谢您的支持！</source>
        <translation>感谢您的支持！</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="91"/>
        <source>法律声明</source>
        <translation>法律声明</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="92"/>
        <source>TavrinKep is made by the TavrinKep team. All rights reserved.</source>
        <translation>TavrinKep 由 TavrinKep 团队开发，保留所有权利。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="119"/>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>DlgAlertDialog</name>
    <message>
        <location filename="../../app/dlgalertdialog.cpp" line="132"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../app/dlgalertdialog.cpp" line="133"/>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgArray</name>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="81"/>
        <source>矩形阵列</source>
        <translation>矩形阵列</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="82"/>
        <source>水平方向</source>
        <translation>水平方向</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="83"/>
        <source>X行</source>
        <translation>X行</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="84"/>
        <source>垂直方向</source>
        <translation>垂直方向</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="85"/>
        <source>Y行</source>
        <translation>Y行</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="87"/>
        <source>间距</source>
        <translation>间距</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="88"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="89"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgArrayCircular</name>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="96"/>
        <source>环形阵列</source>
        <translation>环形阵列</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="97"/>
        <source>开始角度</source>
        <translation>开始角度</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="98"/>
        <source>结束角度</source>
        <translation>结束角度</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="99"/>
        <source>步距</source>
        <translation>步距</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="100"/>
        <source>副本</source>
        <translation>副本</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="101"/>
        <source>中心点X</source>
        <translation>中心点X</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="102"/>
        <source>中心点Y</source>
        <translation>中心点Y</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="103"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="104"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgBarcode</name>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="84"/>
        <source>Point of Sale</source>
        <translation>零售</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="85"/>
        <source>Supply Chain</source>
        <translation>供应链</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="88"/>
        <source>Two-dimensional symbols</source>
        <translation>二维码</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="91"/>
        <source>One-dimensional symbols</source>
        <translation>一维码</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="93"/>
        <source>GS1 DataBar family</source>
        <translation>GS1 DataBar 系列</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="97"/>
        <source>Postal symbols</source>
        <translation>邮政条码</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="101"/>
        <source>Pharmaceutical symbols</source>
        <translation>医药条码</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="105"/>
        <source>Less-used symbols</source>
        <translation>较少使用的条码</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="109"/>
        <source>GS1 Composite symbols</source>
        <translation>GS1 复合码</translation>
    </message>
    <message>
        <location filename="../../generators/barcoderenderthread.cpp" line="104"/>
        <source>Barcode incomplete</source>
        <translation>条码不完整</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="32"/>
        <source>Ghostscript (gs) was not found: install it to see barcodes.</source>
        <translation>未找到 Ghostscript（gs）：请安装后再预览条码。</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="52"/>
        <source>Ghostscript could not be started (%1): %2</source>
        <translation>无法启动 Ghostscript（%1）：%2</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="67"/>
        <source>Ghostscript ended abnormally.</source>
        <translation>Ghostscript 异常结束。</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="62"/>
        <source>Ghostscript took longer than %1 s and was stopped.</source>
        <translation>Ghostscript 运行超过 %1 秒，已被停止。</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="58"/>
        <source>Ghostscript was stopped.</source>
        <translation>Ghostscript 已被停止。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="592"/>
        <source>Open a project to place the barcode in.</source>
        <translation>请先打开一个项目，再放置条码。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="412"/>
        <source>Select Type</source>
        <translation>选择类型</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="301"/>
        <source>Select a barcode family</source>
        <translation>选择条码系列</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="303"/>
        <location filename="../../generators/dlgbarcode.cpp" line="396"/>
        <source>Select a barcode format</source>
        <translation>选择条码格式</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="614"/>
        <source>The barcode could not be placed in the drawing.</source>
        <translation>无法将条码放入图纸。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="296"/>
        <source>The barcode encoders (%1) could not be read.</source>
        <translation>无法读取条码编码器（%1）。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="595"/>
        <source>The barcode is empty.</source>
        <translation>条码为空。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="610"/>
        <source>The barcode picture could not be written to %1: %2</source>
        <translation>无法将条码图片写入 %1：%2</translation>
    </message>
    <message>
        <location filename="../../generators/barcoderenderthread.cpp" line="85"/>
        <source>The barcode program could not be written to %1: %2</source>
        <translation>无法将条码程序写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>DlgBarcodePrivate</name>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="270"/>
        <source>&amp;Background</source>
        <translation>背景(&amp;B)</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="242"/>
        <source>&amp;Barcode:</source>
        <translation>条码(&amp;B)：</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="244"/>
        <source>&amp;Contents:</source>
        <translation>内容(&amp;C)：</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="272"/>
        <source>&amp;Lines</source>
        <translation>线条(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="274"/>
        <source>&amp;Text</source>
        <translation>文字(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="263"/>
        <source>^NNN as ASCII</source>
        <translation>^NNN 作为 ASCII</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="257"/>
        <source>Add checksum</source>
        <translation>添加校验和</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="249"/>
        <source>Advanced options for the barcode</source>
        <translation>条码的高级选项</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="271"/>
        <source>Background color - under the code lines</source>
        <translation>背景颜色 - 条码线条下方</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="241"/>
        <source>Barcode Family:</source>
        <translation>条码系列：</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="273"/>
        <source>Color of the lines in barcode</source>
        <translation>条码线条的颜色</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="275"/>
        <source>Color of the text and numbers</source>
        <translation>文字和数字的颜色</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="269"/>
        <source>Colors</source>
        <translation>颜色</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="260"/>
        <source>Display checksum</source>
        <translation>显示校验和</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="256"/>
        <source>Draw arrows to be sure of space next the code</source>
        <translation>绘制箭头以确保条码旁留有空白</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="268"/>
        <source>Error correction level</source>
        <translation>纠错等级</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="267"/>
        <source>Error correction level:</source>
        <translation>纠错等级：</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="259"/>
        <source>Generate and include a checksum in barcode</source>
        <translation>生成校验和并加入条码</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="254"/>
        <source>Guard whitespace</source>
        <translation>保护空白</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="253"/>
        <source>If checked, there will be numbers in the barcode too</source>
        <translation>勾选后，条码中也会显示数字</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="262"/>
        <source>Include the checksum digit in the barcode text</source>
        <translation>在条码文字中显示校验位</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="238"/>
        <source>Insert Barcode</source>
        <translation>插入条形码</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="250"/>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="248"/>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="264"/>
        <source>Parse specials</source>
        <translation>解析特殊字符</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="246"/>
        <source>Reset the barcode samples</source>
        <translation>恢复条码示例</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="243"/>
        <source>Select one of the available barcode types here</source>
        <translation>在此选择一种可用的条码类型</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="251"/>
        <source>Show readable text</source>
        <translation>显示可读文字</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="245"/>
        <source>The contents encoded in the barcode</source>
        <translation>条码中编码的内容</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="240"/>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="266"/>
        <source>Version of the symbol</source>
        <translation>符号版本</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="265"/>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
</context>
<context>
    <name>DlgCameraAlign</name>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="74"/>
        <source>Camera Align</source>
        <translation>相机对齐</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="75"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="76"/>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="77"/>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
</context>
<context>
    <name>DlgCameraSettings</name>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="50"/>
        <location filename="../../preview/dlgcamerasettings.cpp" line="164"/>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="92"/>
        <source>Camera settings</source>
        <translation>相机设置</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="93"/>
        <source>Please select your camera from the list below</source>
        <translation>请从下面的列表中选择您的相机</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="94"/>
        <source>Background opacity</source>
        <translation>背景不透明度</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="95"/>
        <source>Camera alignment</source>
        <translation>相机对齐</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="96"/>
        <source>Import parameters</source>
        <translation>导入参数</translation>
    </message>
</context>
<context>
    <name>DlgChangeToolPrivate</name>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="53"/>
        <source>Which one needs to be changed?</source>
        <translation>需要更换哪一个？</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="54"/>
        <source>CNC</source>
        <translation>CNC</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="55"/>
        <source>Laser</source>
        <translation>激光</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="56"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="57"/>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="58"/>
        <source>Change Tool</source>
        <translation>换刀</translation>
    </message>
</context>
<context>
    <name>DlgChatGPT</name>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="706"/>
        <source>Raster files (*.png *.jpg *.jpeg)</source>
        <translation>图片文件 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="345"/>
        <source>内容由AI生成,无法确保真实准确，并请遵循平台《用户协议》及国家网络信息安全相关规定</source>
        <translation>内容由AI生成,无法确保真实准确，并请遵循平台《用户协议》及国家网络信息安全相关规定</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="343"/>
        <source>切换API</source>
        <translation>切换API</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="341"/>
        <source>反向提示词</source>
        <translation>反向提示词</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="337"/>
        <source>图片数量</source>
        <translation>图片数量</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="342"/>
        <source>导入参考图片</source>
        <translation>导入参考图片</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="340"/>
        <source>指导量表</source>
        <translation>指导量表</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="339"/>
        <source>推理步骤</source>
        <translation>推理步骤</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="346"/>
        <source>文本一</source>
        <translation>文本一</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="348"/>
        <source>文本三</source>
        <translation>文本三</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="347"/>
        <source>文本二</source>
        <translation>文本二</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="131"/>
        <source>文件无拓展名</source>
        <translation>文件无拓展名</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="334"/>
        <source>文生图</source>
        <translation>文生图</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="122"/>
        <source>无法打开文件</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="579"/>
        <location filename="../../generators/dlgchatgpt.cpp" line="596"/>
        <location filename="../../generators/dlgchatgpt.cpp" line="669"/>
        <source>服务器繁忙，请稍后重试或更换API后重试。</source>
        <translation>服务器繁忙，请稍后重试或更换API后重试。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="706"/>
        <source>打开文件</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="336"/>
        <source>比例</source>
        <translation>比例</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="335"/>
        <source>模型</source>
        <translation>模型</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="338"/>
        <source>种子</source>
        <translation>种子</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="126"/>
        <source>读取文件失败</source>
        <translation>读取文件失败</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="349"/>
        <source>请输入 prompt</source>
        <translation>请输入 prompt</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="516"/>
        <source>The image service is not set up. Open the settings file &quot;%1&quot; in the folder %2 and put the service&apos;s address (https://…) under &quot;ImageServiceUrl&quot; and its key under &quot;ImageServiceKey&quot;, then send again.</source>
        <translation>图像服务尚未设置。请打开文件夹 %2 中的设置文件“%1”，将服务地址（https://…）填入 &quot;ImageServiceUrl&quot;，将其密钥填入 &quot;ImageServiceKey&quot;，然后再发送。</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="514"/>
        <source>the program&apos;s settings folder</source>
        <translation>程序的设置文件夹</translation>
    </message>
    <message>
        <source>The image service could not be reached: %1</source>
        <translation>无法连接图片服务：%1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>图片大于 %1 MB</translation>
    </message>
    <message>
        <source>its address is not an https address</source>
        <translation>其地址不是 https 地址</translation>
    </message>
    <message>
        <source>what arrived is not a picture</source>
        <translation>收到的内容不是图片</translation>
    </message>
    <message>
        <source>The image service refused the request: %1</source>
        <translation>图片服务拒绝了请求：%1</translation>
    </message>
    <message>
        <source>The image service answered without naming any picture. Please send again.</source>
        <translation>图片服务的回复中没有任何图片，请重新发送。</translation>
    </message>
    <message>
        <source>Picture %1 could not be downloaded: %2</source>
        <translation>第 %1 张图片无法下载：%2</translation>
    </message>
    <message>
        <source>it could not be written to the folder %1</source>
        <translation>无法写入文件夹 %1</translation>
    </message>
</context>
<context>
    <name>DlgConnectDevice</name>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="107"/>
        <source>Unknown device?</source>
        <translation>未知设备？</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="108"/>
        <source>Create manually</source>
        <translation>手动创建</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="109"/>
        <source>Find device</source>
        <translation>查找设备</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="110"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="112"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="113"/>
        <source>Device Connect</source>
        <translation>设备连接</translation>
    </message>
</context>
<context>
    <name>DlgConsole</name>
    <message>
        <location filename="../../devices/dlgconsole.cpp" line="85"/>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconsole.cpp" line="87"/>
        <source>Macro %1</source>
        <translation>宏 %1</translation>
    </message>
</context>
<context>
    <name>DlgContour</name>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="32"/>
        <source>Select Tool</source>
        <translation>选择刀具</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="33"/>
        <source>Select Features</source>
        <translation>选择特征</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="34"/>
        <source>Current Selection</source>
        <translation>当前选择</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="35"/>
        <source>Select by Layer</source>
        <translation>按图层选择</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="36"/>
        <source>Cutting Depth</source>
        <translation>切削深度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="37"/>
        <source>Start Depth(S)</source>
        <translation>起始深度(S)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="38"/>
        <source>Max Depth(D)</source>
        <translation>最大深度(D)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="39"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="150"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="151"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="40"/>
        <source>Stock Top</source>
        <translation>材料顶部</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="41"/>
        <source>Stock Bottom</source>
        <translation>材料底部</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="42"/>
        <source>Toolpath Settings</source>
        <translation>刀路设置</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="43"/>
        <source>Path Name</source>
        <translation>路径名称</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="44"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="45"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="146"/>
        <source>Tabs</source>
        <translation>连接桥</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="147"/>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="148"/>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="149"/>
        <source>Count</source>
        <translation>数量</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="154"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="155"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="252"/>
        <source>Contour Toolpath</source>
        <translation>轮廓刀路</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="152"/>
        <source>Tabs as high as the cut: the outline stays uncut over them.</source>
        <translation>连接桥不低于切削深度：该处轮廓不会切开。</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="40"/>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Edit Contour Toolpath</source>
        <translation>编辑轮廓刀路</translation>
    </message>
</context>
<context>
    <name>DlgCreateDevice</name>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="149"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="189"/>
        <source>Modify Device</source>
        <translation>修改设备</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="150"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="190"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="69"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="183"/>
        <source>Choose the laser or controller of the device</source>
        <translation>选择设备的激光器或控制器</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="86"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="184"/>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="93"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="185"/>
        <source>Set the work area</source>
        <translation>设置加工幅面</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="115"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="186"/>
        <source>Set the work origin</source>
        <translation>设置加工起始点</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="128"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="187"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="132"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="190"/>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="141"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="189"/>
        <source>Create Device</source>
        <translation>创建设备</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="48"/>
        <source>Laser</source>
        <translation>激光器</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="48"/>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>DlgCreateDeviceAbstract</name>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="81"/>
        <source>That&apos;s it - you&apos;re done. Here&apos;s a summary:</source>
        <translation>完成了！以下是设置摘要：</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="82"/>
        <source>Laser or controller</source>
        <translation>激光器或控制器</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="83"/>
        <source>Origin</source>
        <translation>起始点</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="84"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="85"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="88"/>
        <source>Rear Right</source>
        <translation>右后</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="91"/>
        <source>Front Left</source>
        <translation>左前</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="94"/>
        <source>Front Right</source>
        <translation>右前</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="97"/>
        <source>Rear Left</source>
        <translation>左后</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="72"/>
        <source>Device Summary</source>
        <translation>创建向导指引</translation>
    </message>
</context>
<context>
    <name>DlgCreation</name>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="102"/>
        <source>一键造物</source>
        <translation>一键造物</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="105"/>
        <source>直角盒子</source>
        <translation>直角盒子</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="106"/>
        <source>圆角盒子</source>
        <translation>圆角盒子</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="107"/>
        <source>齿轮</source>
        <translation>齿轮</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="110"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgCutSettings</name>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="65"/>
        <source>图层参数</source>
        <translation>图层参数</translation>
    </message>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="66"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="67"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgDeleteLayer</name>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="77"/>
        <location filename="../../laser/dlgdeletelayer.cpp" line="81"/>
        <source>确认删除</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="78"/>
        <source>确认删除图层 %1</source>
        <translation>确认删除图层 %1</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="79"/>
        <source>该图层对应的图元将被删除，已修改的图层参数将被保存到缓存中。</source>
        <translation>该图层对应的图元将被删除，已修改的图层参数将被保存到缓存中。</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="80"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DlgDeviceManage</name>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="109"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="209"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="272"/>
        <source>Device Manage</source>
        <translation>设备管理</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="110"/>
        <source>Device list</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="111"/>
        <source>Select Preset Laser</source>
        <translation>选择预设激光器</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="112"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="113"/>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="114"/>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="115"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="279"/>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="274"/>
        <source>Remove device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="277"/>
        <source>Remove %1 from the device list?</source>
        <translation>要从设备列表中删除 %1 吗？</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="276"/>
        <source>Remove %1 from the device list? It is connected and will be disconnected first.</source>
        <translation>要从设备列表中删除 %1 吗？该设备已连接，将先断开连接。</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="278"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="116"/>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="117"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="221"/>
        <source>Device list not saved</source>
        <translation>设备列表未保存</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="222"/>
        <source>The device list could not be written to %1; the file there is unchanged.</source>
        <translation>设备列表无法写入 %1；该文件保持不变。</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="318"/>
        <source>Device profile not imported</source>
        <translation>设备配置文件未导入</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="337"/>
        <source>Device profile not exported</source>
        <translation>设备配置文件未导出</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="345"/>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="356"/>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="37"/>
        <source>TavrinKep Device Profile(*.tkdev)</source>
        <translation>TavrinKep 设备配置文件(*.tkdev)</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="39"/>
        <source>All Supported(*.tkdev *.lbdev *.vcdev);;TavrinKep Device Profile(*.tkdev);;Laser Device Profile(*.lbdev);;Brindle Device Profile (*.vcdev)</source>
        <translation>所有支持的文件(*.tkdev *.lbdev *.vcdev);;TavrinKep 设备配置文件(*.tkdev);;激光设备配置文件(*.lbdev);;Brindle 设备配置文件 (*.vcdev)</translation>
    </message>
</context>
<context>
    <name>DlgDeviceMove</name>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="95"/>
        <source>Produce Preview</source>
        <translation>加工预览</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="96"/>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="97"/>
        <source>Tool</source>
        <translation>刀具</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="99"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="100"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="101"/>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="102"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="103"/>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="104"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="105"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="106"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="107"/>
        <source>Save GCode</source>
        <translation>保存G代码</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="108"/>
        <source>Active Laser</source>
        <translation>激活激光</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="109"/>
        <source>Starting Form</source>
        <translation>起始方式</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="110"/>
        <source>Current Position</source>
        <translation>当前位置</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="111"/>
        <source>User Origin</source>
        <translation>用户原点</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="112"/>
        <source>Absolute Position</source>
        <translation>绝对坐标</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="113"/>
        <source>Job Origin</source>
        <translation>作业原点</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="114"/>
        <source>Send File</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="116"/>
        <source>Sent|Total Lines</source>
        <translation>已发送|总行数</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="117"/>
        <source>Elapsed</source>
        <translation>已用时间</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="118"/>
        <source>Estimated</source>
        <translation>预计时间</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="119"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="120"/>
        <source>Job finished in %1</source>
        <translation>任务完成，用时 %1</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="115"/>
        <source>Writing the job</source>
        <translation>正在写入作业</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="121"/>
        <source>The job was not started.</source>
        <translation>任务未开始。</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="98"/>
        <source>Laser</source>
        <translation>激光</translation>
    </message>
</context>
<context>
    <name>DlgDeviceSettings</name>
    <message>
        <location filename="../../devices/dlgdevicesettings.cpp" line="71"/>
        <source>Device Settings</source>
        <translation>设备设置</translation>
    </message>
</context>
<context>
    <name>DlgEmbossVisualizer</name>
    <message>
        <location filename="../../preview/dlgembossvisualizer.cpp" line="27"/>
        <source>Emboss Visualizer</source>
        <translation>浮雕预览</translation>
    </message>
</context>
<context>
    <name>DlgFileTransfer</name>
    <message>
        <location filename="../../devices/dlgfiletransfer.cpp" line="79"/>
        <source>File Transfer</source>
        <translation>文件传输</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfer.cpp" line="80"/>
        <source>Sending file to device</source>
        <translation>正在向设备发送文件</translation>
    </message>
</context>
<context>
    <name>DlgFileTransferCompleted</name>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="113"/>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="114"/>
        <source>Send file completed</source>
        <translation>文件发送完成</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="116"/>
        <source>After sending, you need to wait for the indicator light to change from blue to rainbow color before proceeding with the processing operation.</source>
        <translation>发送完成后，需等待指示灯由蓝色变为彩虹色，再进行加工操作。</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="118"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="119"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgGCodeCenteringPrivate</name>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="72"/>
        <source>Mark X-</source>
        <translation>标记 X-</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="73"/>
        <source>Mark X+</source>
        <translation>标记 X+</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="74"/>
        <source>Mark Y-</source>
        <translation>标记 Y-</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="75"/>
        <source>Mark Y+</source>
        <translation>标记 Y+</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="76"/>
        <source>Move to XY midpoint (Z max)</source>
        <translation>移动到XY中点（Z最高）</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="77"/>
        <source>Set origin by centering</source>
        <translation>分中设置原点</translation>
    </message>
</context>
<context>
    <name>DlgGCodeProduceSettings</name>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="210"/>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="211"/>
        <source>Spindle</source>
        <translation>主轴</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="212"/>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="213"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="214"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="215"/>
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="216"/>
        <source>ZeroXY0</source>
        <translation>XY归零</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="217"/>
        <source>ZeroZ0</source>
        <translation>Z归零</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="218"/>
        <source>Change Tool</source>
        <translation>换刀</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="219"/>
        <source>Fast Move</source>
        <translation>快速移动</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="220"/>
        <source>Change Material Pos</source>
        <translation>换料位置</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="221"/>
        <source>Change Tool Pos</source>
        <translation>换刀位置</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="222"/>
        <source>Last Origin</source>
        <translation>上次原点</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="223"/>
        <source>3D Probe</source>
        <translation>3D探测</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="224"/>
        <source>Probe</source>
        <translation>探测</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="225"/>
        <source>Centering</source>
        <translation>分中</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="226"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="227"/>
        <source>Produce Settings</source>
        <translation>加工设置</translation>
    </message>
</context>
<context>
    <name>DlgGCodeTable</name>
    <message>
        <location filename="../../pagekit/dlggcodetable.cpp" line="37"/>
        <source>GCode Table</source>
        <translation>G代码表</translation>
    </message>
</context>
<context>
    <name>DlgGCodeVisualizer</name>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="64"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="65"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G代码文件 (*.nc *.ncc *.ngc *.tap *.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="34"/>
        <source>Can&apos;t open file:
</source>
        <translation>无法打开文件：
</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="35"/>
        <source>Opening file...</source>
        <translation>正在打开文件...</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="36"/>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="48"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="49"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="50"/>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="51"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="52"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="54"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="55"/>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="53"/>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="42"/>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="41"/>
        <source>GCode</source>
        <translation>G代码</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="46"/>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="59"/>
        <source>Send File</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="40"/>
        <source>GCode Visualizer</source>
        <translation>G代码可视化</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="43"/>
        <source>Visualizer</source>
        <translation>可视化</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="44"/>
        <source>Overriding</source>
        <translation>倍率调节</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="45"/>
        <source>Spindle/Laser</source>
        <translation>主轴/激光</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="47"/>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="56"/>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="57"/>
        <source>Produce Settings</source>
        <translation>加工设置</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="58"/>
        <source>Layer Settings</source>
        <translation>图层设置</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="60"/>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="61"/>
        <source>Sent|Total Lines</source>
        <translation>已发送|总行数</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="62"/>
        <source>Elapsed</source>
        <translation>已用时间</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="63"/>
        <source>Estimated</source>
        <translation>预计时间</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="36"/>
        <source>Open failed</source>
        <translation>打开失败</translation>
    </message>
</context>
<context>
    <name>DlgImageTrace</name>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="155"/>
        <source>图像矢量化</source>
        <translation>图像矢量化</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="156"/>
        <source>亮度</source>
        <translation>亮度</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="157"/>
        <source>对比度</source>
        <translation>对比度</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="158"/>
        <source>降噪</source>
        <translation>降噪</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="159"/>
        <source>阈值</source>
        <translation>阈值</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="160"/>
        <source>忽略小于</source>
        <translation>忽略小于</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="161"/>
        <source>平滑度</source>
        <translation>平滑度</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="162"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="163"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgMaterialAppend</name>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="349"/>
        <source>添加新耗材</source>
        <translation>添加新耗材</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="350"/>
        <source>耗材类型</source>
        <translation>耗材类型</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="351"/>
        <source>椴木胶合板</source>
        <translation>椴木胶合板</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="352"/>
        <source>耗材厚度</source>
        <translation>耗材厚度</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="353"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="354"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgMaterialLibrary</name>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="170"/>
        <source>编辑耗材参数库</source>
        <translation>编辑耗材参数库</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="171"/>
        <source>耗材</source>
        <translation>耗材</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="172"/>
        <source>参数设置</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="175"/>
        <source>线条雕刻</source>
        <translation>线条雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="176"/>
        <source>填充雕刻</source>
        <translation>填充雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="177"/>
        <source>图片雕刻</source>
        <translation>图片雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="181"/>
        <source>锁定参数</source>
        <translation>锁定参数</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="182"/>
        <source>恢复初始参数</source>
        <translation>恢复初始参数</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="183"/>
        <source>添加</source>
        <translation>添加</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="184"/>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="185"/>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="186"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="241"/>
        <source>StandardMaterials.psh was not found among the program&apos;s data files.</source>
        <translation>程序的数据文件中没有 StandardMaterials.psh。</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="273"/>
        <source>%1 and %2 more</source>
        <translation>%1 以及另外 %2 条</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="274"/>
        <source>Not stored, another record has the same identifier: %1</source>
        <translation>未保存，另一条记录已使用相同的标识：%1</translation>
    </message>
</context>
<context>
    <name>DlgOffset</name>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="95"/>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="96"/>
        <source>Offset Distance</source>
        <translation>偏移距离</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="97"/>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="98"/>
        <source>Outward</source>
        <translation>向外</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="99"/>
        <source>Inward</source>
        <translation>向内</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="100"/>
        <source>Corner Style</source>
        <translation>拐角样式</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="101"/>
        <source>Corner</source>
        <translation>尖角</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="102"/>
        <source>Bevel</source>
        <translation>斜角</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="103"/>
        <source>Round</source>
        <translation>圆角</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="104"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="105"/>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgPocket</name>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="24"/>
        <source>Select Tool</source>
        <translation>选择刀具</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="25"/>
        <source>Select Features</source>
        <translation>选择特征</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="26"/>
        <source>Current Selection</source>
        <translation>当前选择</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="27"/>
        <source>Select by Layer</source>
        <translation>按图层选择</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="28"/>
        <source>Cutting Depth</source>
        <translation>切削深度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="29"/>
        <source>Start Depth(S)</source>
        <translation>起始深度(S)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="30"/>
        <source>Max Depth(D)</source>
        <translation>最大深度(D)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="31"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="34"/>
        <source>Toolpath Settings</source>
        <translation>刀路设置</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="35"/>
        <source>Path Name</source>
        <translation>路径名称</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="36"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="86"/>
        <source>Scan Angle</source>
        <translation>扫描角度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="87"/>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="88"/>
        <location filename="../../pagekit/dlgpocket.cpp" line="89"/>
        <source>Pocket Toolpath</source>
        <translation>挖槽刀路</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="32"/>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Edit Pocket Toolpath</source>
        <translation>编辑挖槽刀路</translation>
    </message>
    <message>
        <source>Stock Top</source>
        <translation>材料顶部</translation>
    </message>
    <message>
        <source>Stock Bottom</source>
        <translation>材料底部</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgPreferences</name>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="116"/>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="117"/>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="118"/>
        <source>Canvas Unit</source>
        <translation>画布单位</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="119"/>
        <source>CNC Feed Unit</source>
        <translation>CNC进给单位</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="120"/>
        <source>Laser Feed Unit</source>
        <translation>激光进给单位</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="121"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="122"/>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="124"/>
        <source>mm/s</source>
        <translation>mm/s</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="126"/>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="127"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="128"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgPreview</name>
    <message>
        <location filename="../../preview/dlgpreview.cpp" line="57"/>
        <source>预计加工时间</source>
        <translation>预计加工时间</translation>
    </message>
    <message>
        <location filename="../../preview/dlgpreview.cpp" line="58"/>
        <source>预览</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>DlgPreview3D</name>
    <message>
        <location filename="../../preview/dlgpreview3d.cpp" line="21"/>
        <source>3D预览</source>
        <translation>3D预览</translation>
    </message>
</context>
<context>
    <name>DlgProduceSettings</name>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="71"/>
        <source>加工设置</source>
        <translation>加工设置</translation>
    </message>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="72"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="73"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgRotationAxisSettings</name>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="141"/>
        <source>旋转设置</source>
        <translation>旋转设置</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="142"/>
        <source>启用旋转</source>
        <translation>启用旋转</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="143"/>
        <source>旋转轴型号</source>
        <translation>旋转轴型号</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="144"/>
        <source>旋转轴模式</source>
        <translation>旋转轴模式</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="145"/>
        <source>卡盘式</source>
        <translation>卡盘式</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="146"/>
        <source>滚轴式</source>
        <translation>滚轴式</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="147"/>
        <source>工作直径（mm）</source>
        <translation>工作直径（mm）</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="148"/>
        <source>设计图案的最长边应小于加工对象的周长</source>
        <translation>设计图案的最长边应小于加工对象的周长</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="149"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="150"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgSelectPresetDevice</name>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="56"/>
        <source>Select Preset Device</source>
        <translation>选择预设设备</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="57"/>
        <source>Preset Device List</source>
        <translation>预设设备列表</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="58"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="59"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DlgStockSetup</name>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="35"/>
        <source>A4 Paper</source>
        <translation>A4纸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="36"/>
        <source>Abs Plastic Board</source>
        <translation>ABS塑料板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="37"/>
        <source>Alumina Sheets</source>
        <translation>氧化铝片</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="38"/>
        <source>Aluminum Plate</source>
        <translation>铝板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="39"/>
        <source>Bamboo Tube</source>
        <translation>竹筒</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="40"/>
        <source>Basswood Board</source>
        <translation>椴木板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="41"/>
        <source>Black Acrylic</source>
        <translation>黑色亚克力</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="42"/>
        <source>Brass</source>
        <translation>黄铜</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="43"/>
        <source>Cardboard</source>
        <translation>卡纸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="44"/>
        <source>Copper</source>
        <translation>铜</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="45"/>
        <source>Cork Mat</source>
        <translation>软木垫</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="46"/>
        <source>Corrugated Cardboard</source>
        <translation>瓦楞纸板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="47"/>
        <source>Cupronickel</source>
        <translation>白铜</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="48"/>
        <source>Decorative Plastic Balls</source>
        <translation>装饰塑料球</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="49"/>
        <source>Density Board</source>
        <translation>密度板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="50"/>
        <source>Kraft Paper</source>
        <translation>牛皮纸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="51"/>
        <source>Lacquered Thermos Cup</source>
        <translation>烤漆保温杯</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="52"/>
        <source>Laser Color Paper</source>
        <translation>激光彩纸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="53"/>
        <source>Leather</source>
        <translation>皮革</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="54"/>
        <source>Leather Notebook</source>
        <translation>皮革笔记本</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="55"/>
        <source>Mobile Phone Cases</source>
        <translation>手机壳</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="56"/>
        <source>Non Woven Fabric</source>
        <translation>无纺布</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="57"/>
        <source>Parchment</source>
        <translation>羊皮纸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="58"/>
        <source>Peace Leaf</source>
        <translation>和平叶</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="59"/>
        <source>Pen</source>
        <translation>笔</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="60"/>
        <source>Rock Coasters</source>
        <translation>石材杯垫</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="61"/>
        <source>Sandalwood Ring</source>
        <translation>檀木戒指</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="62"/>
        <source>Solid Wood Coasters</source>
        <translation>实木杯垫</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="63"/>
        <source>Solid Wood Hanging Sign</source>
        <translation>实木挂牌</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="64"/>
        <source>Stainless Steel Plate</source>
        <translation>不锈钢板</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="65"/>
        <source>Thermal Transfer Film</source>
        <translation>热转印膜</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="221"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="222"/>
        <source>Stock Size</source>
        <translation>材料尺寸</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="223"/>
        <source>Width(X)</source>
        <translation>宽度(X)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="224"/>
        <source>Height(Y)</source>
        <translation>高度(Y)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="225"/>
        <source>Stock Thickness</source>
        <translation>材料厚度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="226"/>
        <source>Thickness(Z)</source>
        <translation>厚度(Z)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="227"/>
        <source>Origin</source>
        <translation>原点</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="228"/>
        <source>Select Zero XY</source>
        <translation>选择XY零点</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="229"/>
        <source>Safe Height</source>
        <translation>安全高度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="231"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="232"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="233"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="234"/>
        <source>Stock Setup</source>
        <translation>材料设置</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="249"/>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="249"/>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="250"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="250"/>
        <source>Front Left</source>
        <translation>左前</translation>
    </message>
</context>
<context>
    <name>DlgToolLibrary</name>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="166"/>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="167"/>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="168"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="169"/>
        <source>Cork</source>
        <translation>软木</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="171"/>
        <source>Tool Name</source>
        <translation>刀具名称</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="172"/>
        <source>Tool Number</source>
        <translation>刀具编号</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="174"/>
        <source>Geometry</source>
        <translation>几何参数</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="175"/>
        <source>Diameter</source>
        <translation>直径</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="176"/>
        <source>Cutting Parameters</source>
        <translation>切削参数</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="177"/>
        <source>Line Space</source>
        <translation>行距</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="178"/>
        <source>Cut Depth</source>
        <translation>切削深度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="179"/>
        <source>RPM</source>
        <translation>转速</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="180"/>
        <source>Feed Rate</source>
        <translation>进给速度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="181"/>
        <source>Incision Rate</source>
        <translation>下刀速度</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="182"/>
        <source>Comment</source>
        <translation>备注</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="183"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="184"/>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="185"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="186"/>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="187"/>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="188"/>
        <source>Add Tool</source>
        <translation>添加刀具</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="189"/>
        <source>Add Group</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="190"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="191"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="192"/>
        <source>Tool Library</source>
        <translation>刀具库</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="241"/>
        <source>Import Tools</source>
        <translation>导入刀具</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="241"/>
        <source>Tool files (*.json);;All files (*)</source>
        <translation>刀具文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="250"/>
        <source>Import failed</source>
        <translation>导入失败</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="250"/>
        <source>The tool file %1 was not imported: %2</source>
        <translation>刀具文件 %1 未导入：%2</translation>
    </message>
    <message>
        <source>No tool number left</source>
        <translation>没有可用的刀具编号</translation>
    </message>
    <message>
        <source>Every tool number from %1 to %2 is taken: change a tool instead.</source>
        <translation>%1 到 %2 的刀具编号都已被使用：请改为修改现有刀具。</translation>
    </message>
    <message>
        <source>Export Tools</source>
        <translation>导出刀具</translation>
    </message>
    <message>
        <source>The tool file %1 was not written: %2</source>
        <translation>刀具文件 %1 未写入：%2</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Tool files (*.json)</source>
        <translation>刀具文件 (*.json)</translation>
    </message>
    <message>
        <source>New Tool</source>
        <translation>新刀具</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="328"/>
        <source>The tool was not deleted</source>
        <translation>刀具未删除</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="377"/>
        <source>Tool library not kept</source>
        <translation>刀具库未保存</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="378"/>
        <source>The tool library could not be written to %1: %2 The change holds until the program ends.</source>
        <translation>无法将刀具库写入 %1：%2 此更改仅在程序退出前有效。</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>inch/min</source>
        <translation>英寸/分钟</translation>
    </message>
    <message>
        <source>Delete Tool</source>
        <translation>删除刀具</translation>
    </message>
    <message>
        <source>Delete the tool %1?</source>
        <translation>删除刀具 %1？</translation>
    </message>
    <message>
        <source>It is taken out of the tool library for good: a delete cannot be undone.</source>
        <translation>它将从刀具库中永久移除：删除无法撤销。</translation>
    </message>
</context>
<context>
    <name>DlgTour</name>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="81"/>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="82"/>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="83"/>
        <location filename="../../shell/dlgtour.cpp" line="134"/>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="134"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>DlgUserNotice</name>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="93"/>
        <source>User Notice</source>
        <translation>用户须知</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="94"/>
        <source>The following are some information, please be aware of them.</source>
        <translation>以下是一些须知信息，请您留意。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="95"/>
        <source>Don&apos;t show in 3 days</source>
        <translation>3天内不再显示</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="96"/>
        <location filename="../../shell/dlgusernotice.cpp" line="170"/>
        <location filename="../../shell/dlgusernotice.cpp" line="183"/>
        <location filename="../../shell/dlgusernotice.cpp" line="187"/>
        <source>I Agree</source>
        <translation>我同意</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="99"/>
        <source>Laser machines</source>
        <translation>激光机</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="100"/>
        <source>Wear safety glasses made for the wavelength of your laser (for example 445 nm for a blue diode laser, 1064 nm for a fibre laser, 10.6 µm for a CO2 laser). Sunglasses do not protect your eyes, and a tinted cover only does when it is rated for that wavelength.</source>
        <translation>请佩戴针对您激光器波长的防护眼镜（例如蓝光二极管激光器为 445 nm，光纤激光器为 1064 nm，CO2 激光器为 10.6 µm）。墨镜不能保护眼睛；有色护罩只有标明适用于该波长时才能起到防护作用。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="103"/>
        <source>Never leave a running job. Material can catch fire within seconds: stay by the machine until the job has ended and the material has cooled down.</source>
        <translation>切勿离开正在运行的作业。材料可能在几秒钟内起火：请守在机器旁，直到作业结束、材料冷却。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="105"/>
        <source>Keep a fire extinguisher suited to the materials you work within reach, and run the machine only with its exhaust working. Do not cut PVC or other materials that give off toxic or corrosive fumes.</source>
        <translation>在手边放置适用于所加工材料的灭火器，并且只在排风正常工作时运行机器。不要切割 PVC 等会产生有毒或腐蚀性烟雾的材料。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="108"/>
        <source>CNC mills</source>
        <translation>CNC 雕刻机</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="109"/>
        <source>Clamp the stock firmly to the bed, and check before you start that every clamp is outside the toolpaths.</source>
        <translation>将坯料牢固地夹紧在工作台上，开始前检查每个夹具都在刀具路径之外。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="111"/>
        <source>Wear eye protection, keep hands, hair and loose clothing away from the spindle, and never reach into the machine while it runs.</source>
        <translation>请佩戴护目镜，让双手、头发和宽松衣物远离主轴；机器运行时切勿将手伸入机器。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="113"/>
        <source>Before each job check the tool, the work zero and the safe height, and run the frame to see where the tool will go.</source>
        <translation>每次作业前检查刀具、工件零点和安全高度，并先走边框，查看刀具将要经过的位置。</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="115"/>
        <source>What the program sends to the machine</source>
        <translation>程序发送给机器的内容</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="116"/>
        <source>The program sends the moves, speeds and laser power or spindle speed of your job to the machine as the job holds them, and the machine carries them out as they arrive. Check the job in the preview, and know where the stop button or emergency stop of your machine is before you press Start.</source>
        <translation>程序按作业中的内容把移动、速度以及激光功率或主轴转速发送给机器，机器收到后立即执行。请在预览中检查作业，并在按下开始之前确认机器的停止按钮或急停开关的位置。</translation>
    </message>
</context>
<context>
    <name>DrawingToolBar</name>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="30"/>
        <source>Line</source>
        <translation>直线</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="31"/>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="32"/>
        <source>Circle</source>
        <translation>圆形</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="33"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="34"/>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="35"/>
        <source>Basic</source>
        <translation>基本形状</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="36"/>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="37"/>
        <source>Pen</source>
        <translation>钢笔</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="38"/>
        <source>Node</source>
        <translation>节点</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="39"/>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="40"/>
        <source>Clipart</source>
        <translation>剪贴画</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="41"/>
        <source>Plugin</source>
        <translation>插件</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="42"/>
        <source>Text to Image</source>
        <translation>文生图</translation>
    </message>
</context>
<context>
    <name>DrumlinController</name>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="186"/>
        <source>asking the mill whether its firmware stores files</source>
        <translation>询问铣床的固件是否可存储文件</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="203"/>
        <source>The machine&apos;s firmware does not store files: the file was not sent to it. Start the program from the CNC page instead.</source>
        <translation>机器的固件不能存储文件：文件未发送到机器。请改为在 CNC 页面启动该程序。</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="205"/>
        <source>The machine&apos;s firmware (%1) does not store files: the file was not sent to it. Start the program from the CNC page instead.</source>
        <translation>机器的固件（%1）不能存储文件：文件未发送到机器。请改为在 CNC 页面启动该程序。</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="213"/>
        <source>The machine did not say within %1 seconds whether its firmware stores files ($I): the file was not sent to it.</source>
        <translation>机器在 %1 秒内未说明其固件是否可存储文件（$I）：文件未发送到机器。</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="331"/>
        <source>setting the work zero</source>
        <translation>设置工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="143"/>
        <source>The mill did not confirm the end of the file transfer within %1 seconds: the file may not be stored on it. Send it again.</source>
        <translation>铣床在 %1 秒内没有确认文件传输结束：文件可能没有保存到铣床上。请重新发送。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="148"/>
        <source>The mill did not answer for %1 seconds: the %2 was stopped.</source>
        <translation>铣床 %1 秒未应答：%2已停止。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="22"/>
        <source>The file to send was not found: %1</source>
        <translation>未找到要发送的文件：%1</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="27"/>
        <source>The file %1 cannot be read: %2</source>
        <translation>无法读取文件 %1：%2</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="171"/>
        <location filename="../../devices/drumlincontroller.cpp" line="240"/>
        <source>A transfer to the mill is still running; wait for it to end.</source>
        <translation>向铣床的传输仍在进行，请等待其结束。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="81"/>
        <source>The file %1 could no longer be read: the %2 was stopped.</source>
        <translation>文件 %1 无法继续读取：%2已停止。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="181"/>
        <source>The file was stored on the mill.</source>
        <translation>文件已保存到铣床。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="182"/>
        <source>The new firmware was written to the mill.</source>
        <translation>新固件已写入铣床。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="197"/>
        <source>The mill refused packet %1 of %2 %3 times: the %4 was stopped.</source>
        <translation>铣床拒收第 %1/%2 个数据包 %3 次：%4已停止。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="16"/>
        <source>firmware update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="16"/>
        <source>file transfer</source>
        <translation>文件传输</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="354"/>
        <source>The connection to the mill was closed: the %1 was stopped.</source>
        <translation>与铣床的连接已关闭：%1已停止。</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="271"/>
        <source>The port to the mill is not open: the %1 was not started.</source>
        <translation>铣床端口未打开：%1未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="155"/>
        <source>The link to the mill failed (%1): the %2 was stopped.</source>
        <translation>与铣床的连接出错（%1）：%2已停止。</translation>
    </message>
</context>
<context>
    <name>EngraveLayerHeader</name>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="55"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="56"/>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="57"/>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="58"/>
        <source>Power%</source>
        <translation>功率%</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="59"/>
        <source>Output</source>
        <translation>输出</translation>
    </message>
</context>
<context>
    <name>EngraveLayerItem</name>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="95"/>
        <source>双击进入参数设置</source>
        <translation>双击进入参数设置</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="98"/>
        <location filename="../../pagekit/engravelayeritem.cpp" line="112"/>
        <source>线条</source>
        <translation>线条</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="98"/>
        <location filename="../../pagekit/engravelayeritem.cpp" line="106"/>
        <source>填充</source>
        <translation>填充</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="103"/>
        <source>线条雕刻</source>
        <translation>线条雕刻</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="109"/>
        <source>图像</source>
        <translation>图像</translation>
    </message>
</context>
<context>
    <name>FluAppBar</name>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="167"/>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="168"/>
        <source>Workflow</source>
        <translation>工作流</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="171"/>
        <location filename="../../velumkit/fluappbar.cpp" line="469"/>
        <location filename="../../velumkit/fluappbar.cpp" line="483"/>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
</context>
<context>
    <name>FluOrigin</name>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="17"/>
        <source>左后方</source>
        <translation>左后方</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="17"/>
        <source>右后方</source>
        <translation>右后方</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="18"/>
        <source>正面左侧</source>
        <translation>正面左侧</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="19"/>
        <source>正面右侧</source>
        <translation>正面右侧</translation>
    </message>
</context>
<context>
    <name>FluScrollBar</name>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="174"/>
        <source>滚动到此处</source>
        <translation>滚动到此处</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="176"/>
        <source>左边缘</source>
        <translation>左边缘</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="177"/>
        <source>顶端</source>
        <translation>顶端</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="178"/>
        <source>右边缘</source>
        <translation>右边缘</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="179"/>
        <source>底部</source>
        <translation>底部</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="181"/>
        <source>向左翻页</source>
        <translation>向左翻页</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="182"/>
        <source>向上翻页</source>
        <translation>向上翻页</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="183"/>
        <source>向右翻页</source>
        <translation>向右翻页</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="184"/>
        <source>向下翻页</source>
        <translation>向下翻页</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="186"/>
        <source>向左滚动</source>
        <translation>向左滚动</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="187"/>
        <source>向上滚动</source>
        <translation>向上滚动</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="188"/>
        <source>向右滚动</source>
        <translation>向右滚动</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="189"/>
        <source>向下滚动</source>
        <translation>向下滚动</translation>
    </message>
</context>
<context>
    <name>FluZoomSpinBox</name>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="58"/>
        <source>增加</source>
        <translation>增加</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="60"/>
        <source>减少</source>
        <translation>减少</translation>
    </message>
</context>
<context>
    <name>FluZoomSpinBoxPrivate</name>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="91"/>
        <source>撤销</source>
        <translation>撤销</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="94"/>
        <source>恢复</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="98"/>
        <source>剪切</source>
        <translation>剪切</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="102"/>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="106"/>
        <source>粘贴</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="109"/>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="121"/>
        <source>全选</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>GCodeTableModel</name>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Response</source>
        <translation>响应</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Args</source>
        <translation>参数</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="63"/>
        <source>In queue</source>
        <translation>排队中</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="65"/>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="67"/>
        <source>Processed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="69"/>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="71"/>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>GLGCodeWidget</name>
    <message>
        <location filename="../../pagekit/glgcodewidget.cpp" line="647"/>
        <source>Vertices: %1</source>
        <translation>顶点：%1</translation>
    </message>
</context>
<context>
    <name>GLMissingPanel</name>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="110"/>
        <source>This view needs OpenGL, which this display does not offer.</source>
        <translation>此视图需要 OpenGL，但当前显示环境不提供 OpenGL。</translation>
    </message>
</context>
<context>
    <name>GLSupport</name>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="134"/>
        <source>no OpenGL</source>
        <translation>没有 OpenGL</translation>
    </message>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="146"/>
        <source>This view needs %1; this display offers %2.</source>
        <translation>此视图需要 %1；当前显示环境只提供 %2。</translation>
    </message>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="152"/>
        <source>This view cannot draw on this display: its shaders did not build (%1).</source>
        <translation>此视图无法在当前显示环境中绘制：着色器构建失败（%1）。</translation>
    </message>
</context>
<context>
    <name>GRBLController</name>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="43"/>
        <source>The line was not sent: the character %1 in it would reach the machine as a command of its own, or be dropped by it: %2</source>
        <translation>该行未发送：其中的字符 %1 会被机器当作单独的命令执行，或被机器丢弃：%2</translation>
    </message>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="54"/>
        <source>The machine&apos;s firmware does not take &quot;%1&quot;: it was not sent.</source>
        <translation>机器的固件不接受“%1”：未发送。</translation>
    </message>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="72"/>
        <source>The machine takes lines of at most %1 characters; this line has %2 and was not sent: %3</source>
        <translation>机器每行最多接受 %1 个字符；此行有 %2 个字符，未发送：%3</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="198"/>
        <source>The machine did not take the stream mark %1 (error:%2); it moves nothing, so the job goes on.</source>
        <translation>机器未接受流标记 %1（error:%2）；该标记不移动机器，因此任务继续。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="328"/>
        <source>The machine reset itself: the job was abandoned.</source>
        <translation>机器已自行复位：任务已中止。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="371"/>
        <source>The connection to the machine was closed: the job was ended.</source>
        <translation>与机器的连接已关闭：任务已结束。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="489"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="166"/>
        <source>The machine did not confirm that the laser is off after framing. Switch the laser off at the machine.</source>
        <translation>走边框后机器未确认激光已关闭。请在机器上关闭激光。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="520"/>
        <source>No job file was given: the job was not started.</source>
        <translation>未指定任务文件：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="177"/>
        <source>A job is already running: the new job was not started.</source>
        <translation>已有任务在运行：新任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="525"/>
        <source>The job file %1 cannot be read: the job was not started.</source>
        <translation>无法读取任务文件 %1：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="210"/>
        <source>The job file is empty: the job was not started.</source>
        <translation>任务文件为空：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="194"/>
        <source>Line %1 of the job has %2 characters; the machine takes at most %3. The job was not started.</source>
        <translation>任务第 %1 行有 %2 个字符；机器最多接受 %3 个。任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="173"/>
        <source>The machine is not connected, or still being reset and read: the job was not started.</source>
        <translation>机器未连接，或仍在复位和读取中：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="202"/>
        <source>Line %1 of the job holds the character %2 outside a comment: the machine would take it as a command of its own, or drop it. The job was not started.</source>
        <translation>任务第 %1 行在注释之外含有字符 %2：机器会把它当作单独的命令执行，或将其丢弃。任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="214"/>
        <source>The job has no moves: there is nothing to cut.</source>
        <translation>任务没有任何移动：没有可加工的内容。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="419"/>
        <source>stopping the spindle for the tool change</source>
        <translation>换刀前停止主轴</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="128"/>
        <source>Connection successful</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="163"/>
        <source>The machine did not confirm the reset; commands are sent to it again.</source>
        <translation>机器未确认复位；命令将重新发送给机器。</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="220"/>
        <source>The machine did not answer the settings query ($$), asked %1 times: its settings (power scale, homing, speed limits, laser mode) are not known, so nothing that moves it or switches on its power is sent. Check its cable and connect again.</source>
        <translation>机器没有回应设置查询（$$），已询问 %1 次：其设置（功率范围、回零、速度限制、激光模式）未知，因此不会发送任何移动机器或开启其电源的命令。请检查数据线后重新连接。</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="266"/>
        <source>The machine refused its own startup line %1 after its reset (error:%2): the modes it sets are not in force. Check the machine&apos;s $N settings.</source>
        <translation>机器复位后拒绝了自己的启动行 %1（error:%2）：该行设置的模态未生效。请检查机器的 $N 设置。</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="115"/>
        <source>the machine did not come to rest.</source>
        <translation>机器未能停下来。</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="82"/>
        <source>the machine is in alarm. Unlock it or home it first.</source>
        <translation>机器处于报警状态。请先解锁或回零。</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="89"/>
        <location filename="../../devices/grblrestwait.cpp" line="95"/>
        <source>the machine is paused (feed hold). Resume or reset it first.</source>
        <translation>机器已暂停（进给保持）。请先继续或复位。</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="101"/>
        <source>the machine&apos;s door is open.</source>
        <translation>机器的门已打开。</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="104"/>
        <source>the machine is asleep. Reset it first.</source>
        <translation>机器处于休眠状态。请先复位。</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="251"/>
        <source>The job was not started: %1</source>
        <translation>任务未开始：%1</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="41"/>
        <source>The frame was not traced: %1</source>
        <translation>未走边框：%1</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="22"/>
        <source>The frame was not traced: a job is running.</source>
        <translation>未走边框：有任务正在运行。</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="160"/>
        <source>reading the machine&apos;s modes after the probe</source>
        <translation>探测后读取机器的模态</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="20"/>
        <source>reading the machine&apos;s settings</source>
        <translation>读取机器设置</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="131"/>
        <source>reading the machine&apos;s firmware</source>
        <translation>读取机器的固件</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="132"/>
        <source>reading the machine&apos;s modes</source>
        <translation>读取机器的模态</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="54"/>
        <source>the distance mode and units as they were</source>
        <translation>恢复原来的距离模式和单位</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="76"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="78"/>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="87"/>
        <source>Active Laser switched on</source>
        <translation>激活激光已开启</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="87"/>
        <source>Active Laser switched off</source>
        <translation>激活激光已关闭</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="141"/>
        <source>setting the work zero</source>
        <translation>设置工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="143"/>
        <source>reading the work offsets back</source>
        <translation>读回工件坐标偏移</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="150"/>
        <source>Change tool</source>
        <translation>换刀</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="155"/>
        <source>spindle switched on</source>
        <translation>主轴已开启</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="155"/>
        <source>spindle switched off</source>
        <translation>主轴已关闭</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="170"/>
        <source>The spindle was not switched off: %1</source>
        <translation>主轴未关闭：%1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="182"/>
        <source>spindle speed</source>
        <translation>主轴转速</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="190"/>
        <source>jog %1</source>
        <translation>点动 %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="208"/>
        <source>to the work origin in Z</source>
        <translation>Z 轴移到工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="211"/>
        <source>to the work origin in X</source>
        <translation>X 轴移到工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="212"/>
        <source>to the work origin in Y</source>
        <translation>Y 轴移到工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="213"/>
        <source>to the work origin</source>
        <translation>移到工件零点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="225"/>
        <source>go to the point</source>
        <translation>移到该点</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="281"/>
        <source>probe %1</source>
        <translation>探测 %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="208"/>
        <source>The machine did not switch between laser and spindle use: it does not take &quot;%1&quot; (error:%2).</source>
        <translation>机器未在激光与主轴用途之间切换：它不接受“%1”（error:%2）。</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="133"/>
        <source>reading the machine&apos;s work offsets</source>
        <translation>读取机器的工件坐标偏移</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="75"/>
        <location filename="../../devices/grblframe.cpp" line="79"/>
        <location filename="../../devices/grblframe.cpp" line="90"/>
        <location filename="../../devices/grblframe.cpp" line="98"/>
        <location filename="../../devices/grblframe.cpp" line="122"/>
        <location filename="../../devices/grblframe.cpp" line="125"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="148"/>
        <source>switching the frame&apos;s beam off</source>
        <translation>关闭走边框的激光</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="149"/>
        <source>checking that the beam is off</source>
        <translation>检查激光是否已关闭</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="263"/>
        <source>the mode&apos;s start lines, before the job</source>
        <translation>任务前的模式起始行</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="468"/>
        <source>the mode&apos;s end lines, after the job</source>
        <translation>任务后的模式结束行</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="309"/>
        <source>starting the spindle again at the job&apos;s speed</source>
        <translation>按任务的转速重新启动主轴</translation>
    </message>
</context>
<context>
    <name>ImportNoteWords</name>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="13"/>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="62"/>
        <source>line %1: &lt;%2&gt; %3</source>
        <translation>第 %1 行：&lt;%2&gt; %3</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="63"/>
        <source>&lt;%1&gt; %2</source>
        <translation>&lt;%1&gt; %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="64"/>
        <source>and %1 more elements left out</source>
        <translation>另有 %1 个元素未导入</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="65"/>
        <source>not imported (texts, pictures, links and switches are not read): %1</source>
        <translation>未导入（不读取文字、图片、链接和 &lt;switch&gt; 元素）：%1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="67"/>
        <source>the file holds nothing to draw in model space</source>
        <translation>文件的模型空间中没有可绘制的内容</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="68"/>
        <source>not imported: %1</source>
        <translation>未导入：%1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="69"/>
        <source>not imported from paper space: %1 entity on %2 layout</source>
        <translation>未从图纸空间导入：%2 个布局上的 %1 个图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="71"/>
        <source>not imported from paper space: %1 entities on %2 layout</source>
        <translation>未从图纸空间导入：%2 个布局上的 %1 个图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="73"/>
        <source>not imported from paper space: %1 entities on %2 layouts</source>
        <translation>未从图纸空间导入：%2 个布局上的 %1 个图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="75"/>
        <source>hidden in the file, so not drawn or cut: layers %1</source>
        <translation>在文件中被隐藏，因此不绘制也不切割：图层 %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="76"/>
        <source>%1 curve drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</source>
        <translation>%1 条曲线的绘制精度粗于 %2 mm，以使每条曲线不超过 %3 个点：与文件中的曲线最多相差 %4 mm</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="80"/>
        <source>%1 curves drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</source>
        <translation>%1 条曲线的绘制精度粗于 %2 mm，以使每条曲线不超过 %3 个点：与文件中的曲线最多相差 %4 mm</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="147"/>
        <source>left out: %1</source>
        <translation>未导入：%1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="148"/>
        <source>drawn without its &quot;transform&quot;, which SVG 1.1 does not allow on this element</source>
        <translation>已绘制，但未应用其 &quot;transform&quot;：SVG 1.1 不允许在此元素上使用它</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="151"/>
        <source>drawn only up to the first error in its %1</source>
        <translation>只绘制到其%1中的第一个错误为止</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="152"/>
        <source>drawn unmasked: its &quot;mask&quot; %1 refers to no &lt;mask&gt; element of the file</source>
        <translation>已绘制，但未加蒙版：其 &quot;mask&quot; %1 没有指向文件中的任何 &lt;mask&gt; 元素</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="155"/>
        <source>drawn without its markers %1: markers are not drawn</source>
        <translation>已绘制，但不含其标记 %1：标记不会被绘制</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="156"/>
        <source>drawn whole: its &quot;clip-path&quot; %1 refers to no &lt;clipPath&gt; element of the file</source>
        <translation>已完整绘制：其 &quot;clip-path&quot; %1 没有指向文件中的任何 &lt;clipPath&gt; 元素</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="159"/>
        <source>drawn in part: its &lt;use&gt; elements and clip paths repeat more than %1 elements, and the rest were left out</source>
        <translation>只绘制了一部分：其 &lt;use&gt; 元素和剪切路径重复的元素超过 %1 个，其余部分未导入</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="163"/>
        <source>rule %1 not read: it names another file, which is not read</source>
        <translation>规则 %1 未读取：它引用了另一个文件，而其他文件不会被读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="165"/>
        <source>rule %1 not read: its kind of rule is not read</source>
        <translation>规则 %1 未读取：不读取这类规则</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="166"/>
        <source>rule %1 not read: its selector is not one the reader matches</source>
        <translation>规则 %1 未读取：读取时无法匹配其选择器</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="168"/>
        <source>drawn without its style&apos;s &quot;transform&quot; %1, which the reader cannot place</source>
        <translation>已绘制，但未应用其样式中的 &quot;transform&quot; %1：读取时无法确定其位置</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="171"/>
        <source>drawn without its style&apos;s &quot;%1&quot;, which is not read</source>
        <translation>已绘制，但未应用其样式中的 &quot;%1&quot;：该属性不会被读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="172"/>
        <source>drawn without its &quot;transform-origin&quot; %1, which is not valid</source>
        <translation>已绘制，但未应用其 &quot;transform-origin&quot; %1：该值无效</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="182"/>
        <source>it lies more than %1 levels deep</source>
        <translation>它的嵌套超过 %1 层</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="183"/>
        <source>its &quot;font-size&quot; is negative or not a number</source>
        <translation>其 &quot;font-size&quot; 为负数或不是数字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="184"/>
        <source>a coordinate or radius lies beyond 100 m or is not a number</source>
        <translation>某个坐标或半径超出 100 m 或不是数字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="185"/>
        <source>it has no &quot;%1&quot;</source>
        <translation>它没有 &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="186"/>
        <source>its &quot;%1&quot; is not valid: %2</source>
        <translation>其 &quot;%1&quot; 无效：%2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="187"/>
        <source>its &quot;%1&quot; is negative</source>
        <translation>其 &quot;%1&quot; 为负数</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="188"/>
        <source>it has neither &quot;rx&quot; nor &quot;ry&quot;</source>
        <translation>它既没有 &quot;rx&quot; 也没有 &quot;ry&quot;</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="189"/>
        <source>not an SVG element</source>
        <translation>不是 SVG 元素</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="190"/>
        <source>it refers to a &lt;%1&gt; element, which draws nothing</source>
        <translation>它引用的 &lt;%1&gt; 元素不绘制任何内容</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="191"/>
        <source>not allowed inside &lt;%1&gt;</source>
        <translation>不允许出现在 &lt;%1&gt; 中</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="192"/>
        <source>its viewport reaches beyond 1000 km, where what it shows cannot be cut to it</source>
        <translation>其视口超出 1000 km，无法将其显示的内容裁剪到视口内</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="195"/>
        <source>it refers to nothing</source>
        <translation>它没有引用任何内容</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="196"/>
        <source>%1 refers to another file, which is not read</source>
        <translation>%1 引用了另一个文件，而其他文件不会被读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="197"/>
        <source>%1 refers to no element of the file</source>
        <translation>%1 没有指向文件中的任何元素</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="198"/>
        <source>it refers to a &lt;%1&gt; element inside a &lt;clipPath&gt;, where only shapes and texts count</source>
        <translation>它在 &lt;clipPath&gt; 中引用了 &lt;%1&gt; 元素，而那里只有图形和文字有效</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="201"/>
        <source>%1 refers to an element that holds it</source>
        <translation>%1 引用了包含它自身的元素</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="202"/>
        <source>%1 leads back to itself through other references</source>
        <translation>%1 经由其他引用又指回它自身</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="203"/>
        <source>references lead more than %1 deep</source>
        <translation>引用的嵌套超过 %1 层</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="204"/>
        <source>parameter entities are not read</source>
        <translation>不读取参数实体</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="205"/>
        <source>it names another file, which is not read</source>
        <translation>它引用了另一个文件，而其他文件不会被读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="206"/>
        <source>its %1 has an error before the first segment</source>
        <translation>其%1在第一段之前就有错误</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="207"/>
        <source>its mask %1 is not read, as a mask&apos;s shades cannot be cut</source>
        <translation>其蒙版 %1 不会被读取，因为蒙版的明暗无法切割</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="209"/>
        <source>its clip path %1 %2</source>
        <translation>其剪切路径 %1 %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="218"/>
        <source>shows nothing</source>
        <translation>不显示任何内容</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="219"/>
        <source>leads back to itself through other references</source>
        <translation>经由其他引用又指回它自身</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="220"/>
        <source>leads through references more than %1 deep</source>
        <translation>引用的嵌套超过 %1 层</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="221"/>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="222"/>
        <source>holds text, which is not read</source>
        <translation>包含文字，而文字不会被读取</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="230"/>
        <source>path data</source>
        <translation>路径数据</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="231"/>
        <source>point list</source>
        <translation>点列表</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="240"/>
        <source>%1 %2</source>
        <translation>%1 个%2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="249"/>
        <source>dimension</source>
        <translation>尺寸标注</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="250"/>
        <source>dimensions</source>
        <translation>尺寸标注</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="251"/>
        <source>hatch</source>
        <translation>填充图案</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="252"/>
        <source>hatches</source>
        <translation>填充图案</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="253"/>
        <source>leader</source>
        <translation>引线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="254"/>
        <source>leaders</source>
        <translation>引线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="255"/>
        <source>multileader</source>
        <translation>多重引线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="256"/>
        <source>multileaders</source>
        <translation>多重引线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="257"/>
        <source>text</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="258"/>
        <source>texts</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="259"/>
        <source>multi-line text</source>
        <translation>多行文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="260"/>
        <source>multi-line texts</source>
        <translation>多行文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="261"/>
        <source>attribute text</source>
        <translation>属性文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="262"/>
        <source>attribute texts</source>
        <translation>属性文字</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="263"/>
        <source>attribute definition</source>
        <translation>属性定义</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="264"/>
        <source>attribute definitions</source>
        <translation>属性定义</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="265"/>
        <source>tolerance frame</source>
        <translation>公差框</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="266"/>
        <source>tolerance frames</source>
        <translation>公差框</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="267"/>
        <source>table</source>
        <translation>表格</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="268"/>
        <source>tables</source>
        <translation>表格</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="269"/>
        <source>point</source>
        <translation>点</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="270"/>
        <source>points</source>
        <translation>点</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="271"/>
        <source>solid fill</source>
        <translation>实体填充</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="272"/>
        <source>solid fills</source>
        <translation>实体填充</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="273"/>
        <source>trace</source>
        <translation>宽线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="274"/>
        <source>traces</source>
        <translation>宽线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="275"/>
        <source>3D face</source>
        <translation>三维面</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="276"/>
        <source>3D faces</source>
        <translation>三维面</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="277"/>
        <source>3D solid</source>
        <translation>三维实体</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="278"/>
        <source>3D solids</source>
        <translation>三维实体</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="279"/>
        <source>region</source>
        <translation>面域</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="280"/>
        <source>regions</source>
        <translation>面域</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="281"/>
        <source>3D body</source>
        <translation>三维体</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="282"/>
        <source>3D bodies</source>
        <translation>三维体</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="283"/>
        <source>mesh</source>
        <translation>网格</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="284"/>
        <source>meshes</source>
        <translation>网格</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="285"/>
        <source>surface</source>
        <translation>曲面</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="286"/>
        <source>surfaces</source>
        <translation>曲面</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="287"/>
        <source>image</source>
        <translation>图像</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="288"/>
        <source>images</source>
        <translation>图像</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="289"/>
        <source>wipeout</source>
        <translation>遮罩</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="290"/>
        <source>wipeouts</source>
        <translation>遮罩</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="291"/>
        <source>underlay</source>
        <translation>参考底图</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="292"/>
        <source>underlays</source>
        <translation>参考底图</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="293"/>
        <source>embedded object</source>
        <translation>嵌入对象</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="294"/>
        <source>embedded objects</source>
        <translation>嵌入对象</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="295"/>
        <source>multiline</source>
        <translation>多线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="296"/>
        <source>multilines</source>
        <translation>多线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="297"/>
        <source>construction line</source>
        <translation>构造线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="298"/>
        <source>construction lines</source>
        <translation>构造线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="299"/>
        <source>ray</source>
        <translation>射线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="300"/>
        <source>rays</source>
        <translation>射线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="301"/>
        <source>shape</source>
        <translation>形</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="302"/>
        <source>shapes</source>
        <translation>形</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="303"/>
        <source>helix</source>
        <translation>螺旋线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="304"/>
        <source>helices</source>
        <translation>螺旋线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="305"/>
        <source>light</source>
        <translation>光源</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="306"/>
        <source>lights</source>
        <translation>光源</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="307"/>
        <source>spline of a degree other than 1 to 3</source>
        <translation>阶数不在 1 到 3 之间的样条曲线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="308"/>
        <source>splines of a degree other than 1 to 3</source>
        <translation>阶数不在 1 到 3 之间的样条曲线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="309"/>
        <source>spline with too few points for a curve</source>
        <translation>点数不足以构成曲线的样条曲线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="310"/>
        <source>splines with too few points for a curve</source>
        <translation>点数不足以构成曲线的样条曲线</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="311"/>
        <source>block insert in a tilted plane</source>
        <translation>位于倾斜平面中的块插入</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="312"/>
        <source>block inserts in a tilted plane</source>
        <translation>位于倾斜平面中的块插入</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="318"/>
        <source>shape of no length</source>
        <translation>没有长度的图形</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="319"/>
        <source>shapes of no length</source>
        <translation>没有长度的图形</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="314"/>
        <source>%1 entity</source>
        <translation>%1 图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="315"/>
        <source>%1 entities</source>
        <translation>%1 图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="324"/>
        <source>%1 &lt;%2&gt; element (line %3)</source>
        <translation>%1 个 &lt;%2&gt; 元素（第 %3 行）</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="326"/>
        <source>%1 &lt;%2&gt; elements (line %3)</source>
        <translation>%1 个 &lt;%2&gt; 元素（第 %3 行）</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="328"/>
        <source>%1 &lt;%2&gt; element (lines %3)</source>
        <translation>%1 个 &lt;%2&gt; 元素（第 %3 行）</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="330"/>
        <source>%1 &lt;%2&gt; elements (lines %3)</source>
        <translation>%1 个 &lt;%2&gt; 元素（第 %3 行）</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="92"/>
        <source>Cannot open the project file %1: its curves need more than %2 line pieces</source>
        <translation>无法打开工程文件 %1：其曲线需要超过 %2 段线段</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="95"/>
        <source>Cannot open the project file %1: %2</source>
        <translation>无法打开工程文件 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="97"/>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="100"/>
        <source>Out of memory reading %1</source>
        <translation>读取 %1 时内存不足</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="101"/>
        <source>Cannot read %1</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="102"/>
        <source>%1 is not well-formed XML: %2</source>
        <translation>%1 不是格式正确的 XML：%2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="103"/>
        <source>DWG drawings cannot be read here: save the drawing as DXF and open that file</source>
        <translation>无法读取 DWG 图纸：请将图纸另存为 DXF，再打开该文件</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="106"/>
        <source>the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) DXF and open that file</source>
        <translation>该文件是二进制 DXF，无法读取：请将图纸另存为文本（ASCII）DXF，再打开该文件</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="110"/>
        <source>the DXF file ends before its end marker: it is incomplete</source>
        <translation>DXF 文件在结束标记之前就结束了：文件不完整</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="111"/>
        <source>the file holds no DXF section: it is not a DXF drawing</source>
        <translation>文件中没有 DXF 段：它不是 DXF 图纸</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="112"/>
        <source>the drawing&apos;s block inserts would place more entities than can be held</source>
        <translation>图纸的块插入会放置超出可容纳数量的图元</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="114"/>
        <source>error opening DXF/DWG file</source>
        <translation>打开 DXF/DWG 文件出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="115"/>
        <source>unsupported DXF/DWG file version</source>
        <translation>不支持的 DXF/DWG 文件版本</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="116"/>
        <source>error reading DXF/DWG meta data</source>
        <translation>读取 DXF/DWG 元数据出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="117"/>
        <source>error reading DXF/DWG file header</source>
        <translation>读取 DXF/DWG 文件头出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="118"/>
        <source>error reading DXF/DWG header dara</source>
        <translation>读取 DXF/DWG 头数据出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="119"/>
        <source>error reading DXF/DWG object map</source>
        <translation>读取 DXF/DWG 对象映射出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="120"/>
        <source>error reading DXF/DWG classes</source>
        <translation>读取 DXF/DWG 类出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="121"/>
        <source>error reading DXF/DWG tables</source>
        <translation>读取 DXF/DWG 表出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="122"/>
        <source>error reading DXF/DWG blocks</source>
        <translation>读取 DXF/DWG 块出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="123"/>
        <source>error reading DXF/DWG entities</source>
        <translation>读取 DXF/DWG 图元出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="124"/>
        <source>error reading DXF/DWG objects</source>
        <translation>读取 DXF/DWG 对象出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="125"/>
        <source>error reading DXF/DWG sections</source>
        <translation>读取 DXF/DWG 段出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="126"/>
        <source>error reading DXF/DWG code</source>
        <translation>读取 DXF/DWG 代码出错</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="134"/>
        <source>it is a folder</source>
        <translation>它是一个文件夹</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="99"/>
        <source>Cannot open %1</source>
        <translation>无法打开 %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="135"/>
        <source>the type of the file is not known</source>
        <translation>文件类型未知</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="136"/>
        <source>files of this type cannot be read</source>
        <translation>无法读取此类文件</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="137"/>
        <source>pictures cannot be read</source>
        <translation>无法读取图片</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="138"/>
        <source>unexpected error</source>
        <translation>意外错误</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is not read: %2</source>
        <translation>其 &quot;%1&quot; 不会被读取：%2</translation>
    </message>
    <message>
        <source>it has no length, and its markers %1 are not drawn</source>
        <translation>它没有长度，且其标记 %1 不会被绘制</translation>
    </message>
    <message>
        <source>it has no length</source>
        <translation>它没有长度</translation>
    </message>
    <message>
        <source>drawn without its &quot;transform-origin&quot; %1, which is not read</source>
        <translation>已绘制，但未应用其 &quot;transform-origin&quot; %1：该值不会被读取</translation>
    </message>
</context>
<context>
    <name>JogWidget</name>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="121"/>
        <source>Jog Step</source>
        <translation>点动步长</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="122"/>
        <source>Feed Rate</source>
        <translation>进给速度</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="123"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="138"/>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="139"/>
        <source>inch/sec</source>
        <translation>英寸/秒</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="140"/>
        <source>inch/min</source>
        <translation>英寸/分钟</translation>
    </message>
</context>
<context>
    <name>LC_GeneratorResult</name>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="20"/>
        <location filename="../../entities/lc_flexbox.cpp" line="72"/>
        <source>Every box parameter must be a number.</source>
        <translation>每个盒子参数都必须是数字。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="67"/>
        <source>Every gear parameter must be a number.</source>
        <translation>每个齿轮参数都必须是数字。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="96"/>
        <source>Length and width must exceed twice the thickness plus twice the corner radius.</source>
        <translation>长度和宽度必须大于两倍厚度与两倍圆角之和。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="24"/>
        <source>Length, width and height must be greater than zero.</source>
        <translation>长、宽、高必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="93"/>
        <source>Length, width and height must be more than twice the thickness.</source>
        <translation>长、宽、高必须大于厚度的两倍。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="76"/>
        <source>The corner radius must be greater than zero.</source>
        <translation>圆角必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="71"/>
        <source>The gear needs at least one tooth.</source>
        <translation>齿轮至少需要一个齿。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="96"/>
        <source>The groove is too small for the box: it would make too many fingers.</source>
        <translation>凹槽相对盒子太小：会产生过多的榫齿。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="104"/>
        <source>The groove is too small for the box: it would make too many tabs.</source>
        <translation>凹槽相对盒子太小：会产生过多的卡扣。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="27"/>
        <source>The groove must be greater than zero.</source>
        <translation>凹槽大小必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="115"/>
        <source>The grooves do not fit the sides: use a smaller groove or thickness.</source>
        <translation>凹槽放不进各边：请减小凹槽或厚度。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="87"/>
        <source>The hinge cuts do not fit the height: lower the vertical separation or count.</source>
        <translation>弯折切缝放不进高度：请减小纵向间距或纵向数量。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="108"/>
        <source>The hinge separations are too small: they would make too many cuts.</source>
        <translation>弯折间距太小：会产生过多的切缝。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="80"/>
        <source>The hinge separations must be greater than zero.</source>
        <translation>弯折间距必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="33"/>
        <source>The laser offset must lie between zero and half the groove.</source>
        <translation>激光补偿必须在零与凹槽大小的一半之间。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="74"/>
        <source>The modulus must be greater than zero.</source>
        <translation>模数必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="78"/>
        <source>The pressure angle must lie between 0 and 90 degrees.</source>
        <translation>压力角必须在 0 到 90 度之间。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="94"/>
        <source>The root circle has no radius left: use more teeth or a smaller dedendum.</source>
        <translation>齿根圆半径不足：请增加齿数或减小齿根高。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="171"/>
        <source>The tabs do not fit the sides: use a smaller groove or corner radius.</source>
        <translation>卡扣放不进各边：请减小凹槽或圆角。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="30"/>
        <source>The thickness must be greater than zero.</source>
        <translation>厚度必须大于零。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="99"/>
        <source>The tip circle must lie outside the root circle.</source>
        <translation>齿顶圆必须在齿根圆之外。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="83"/>
        <source>The vertical count must be at least 1.</source>
        <translation>纵向数量至少为 1。</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="85"/>
        <source>Too many teeth or segments: the outline would have too many points.</source>
        <translation>齿数或线段数过多：轮廓的点数会过多。</translation>
    </message>
</context>
<context>
    <name>LaserController</name>
    <message>
        <location filename="../../devices/lasercontroller.cpp" line="13"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
</context>
<context>
    <name>LaserDevice</name>
    <message>
        <location filename="../../devices/laserdevice.cpp" line="228"/>
        <source>by %1 mm along %2 wherever it starts</source>
        <translation>无论从何处开始，沿 %2 超出 %1 毫米</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevice.cpp" line="238"/>
        <source>by %1 mm past its %2 end</source>
        <translation>超出其 %2 端 %1 毫米</translation>
    </message>
</context>
<context>
    <name>LaserModeAnswers</name>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="59"/>
        <source>Machine laser mode ($32)</source>
        <translation>机器激光模式 ($32)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="60"/>
        <source>For laser work</source>
        <translation>激光加工时</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="61"/>
        <source>For milling</source>
        <translation>铣削时</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="63"/>
        <source>Ask each time</source>
        <translation>每次询问</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="64"/>
        <source>Turn on laser mode ($32=1)</source>
        <translation>打开激光模式 ($32=1)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="65"/>
        <source>Keep it off</source>
        <translation>保持关闭</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="68"/>
        <source>Turn off laser mode ($32=0)</source>
        <translation>关闭激光模式 ($32=0)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="70"/>
        <source>Ask again</source>
        <translation>重新询问</translation>
    </message>
</context>
<context>
    <name>LatestProjectItem</name>
    <message>
        <location filename="../../design/latestprojectitem.cpp" line="93"/>
        <source>未命名.kep</source>
        <translation>未命名.kep</translation>
    </message>
</context>
<context>
    <name>LayerSettingsForm</name>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="114"/>
        <source>线条设置</source>
        <translation>线条设置</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="115"/>
        <source>填充设置</source>
        <translation>填充设置</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="116"/>
        <source>图像设置</source>
        <translation>图像设置</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="118"/>
        <source>图层色值</source>
        <translation>图层色值</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="119"/>
        <source>图层名称</source>
        <translation>图层名称</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="120"/>
        <source>速度（mm/sec）</source>
        <translation>速度（mm/sec）</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="121"/>
        <source>最大功率（100%）</source>
        <translation>最大功率（100%）</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="122"/>
        <source>气体辅助</source>
        <translation>气体辅助</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="124"/>
        <source>Z轴设置</source>
        <translation>Z轴设置</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="125"/>
        <source>Z轴偏移（mm）</source>
        <translation>Z轴偏移（mm）</translation>
    </message>
</context>
<context>
    <name>MachineStatus</name>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="22"/>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="23"/>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="24"/>
        <source>Starting</source>
        <translation>启动中</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="33"/>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="34"/>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="35"/>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="37"/>
        <source>Jog</source>
        <translation>点动</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="38"/>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="40"/>
        <source>Door Open</source>
        <translation>门已打开</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="44"/>
        <source>Checking</source>
        <translation>检查</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="45"/>
        <source>Homing</source>
        <translation>回零中</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="46"/>
        <source>Sleep</source>
        <translation>休眠</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="36"/>
        <source>Hold: stopping</source>
        <translation>保持：停止中</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="39"/>
        <source>Door: closed</source>
        <translation>门：已关闭</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="41"/>
        <source>Door: stopping</source>
        <translation>门：停止中</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="42"/>
        <source>Door: resuming</source>
        <translation>门：恢复中</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="43"/>
        <source>Queue</source>
        <translation>排队</translation>
    </message>
</context>
<context>
    <name>MainCNCWorkflow</name>
    <message>
        <location filename="../../cnc/cncpagejob.cpp" line="27"/>
        <source>The job was not started.</source>
        <translation>任务未开始。</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpagejob.cpp" line="29"/>
        <source>No file was sent.</source>
        <translation>未发送文件。</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageprogram.cpp" line="31"/>
        <source>Writing the drawing&apos;s job...</source>
        <translation>正在生成图纸的作业...</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="77"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="78"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G代码文件 (*.nc *.ncc *.ngc *.tap *.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="31"/>
        <source>Can&apos;t open file:
</source>
        <translation>无法打开文件：
</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="32"/>
        <source>Opening file...</source>
        <translation>正在打开文件...</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="33"/>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="40"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="41"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="42"/>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="43"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="53"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="54"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="55"/>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="57"/>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="52"/>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="48"/>
        <source>GCode</source>
        <translation>G代码</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="51"/>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="62"/>
        <source>Send File</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="37"/>
        <source>CNC Workflow</source>
        <translation>CNC加工</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="38"/>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="39"/>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="44"/>
        <source>Tool</source>
        <translation>刀具</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="45"/>
        <source>Door</source>
        <translation>门</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="46"/>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="47"/>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="49"/>
        <source>Jog Control</source>
        <translation>点动控制</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="80"/>
        <source>Jog Control
1. Click a direction button to move the spindle in that direction.
2. Change the step size to move the spindle a set distance.
3. Change the feed rate to change the spindle speed.
4. When setting Z0, approach the filament slowly and with small step sizes to prevent collisions.</source>
        <translation>点动控制
1. 点击方向按钮，主轴向该方向移动。
2. 修改步长，主轴移动设定的距离。
3. 修改进给速度，改变主轴移动速度。
4. 设置Z0时，请以小步长缓慢靠近材料，以免碰撞。</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="50"/>
        <source>Spindle</source>
        <translation>主轴</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="56"/>
        <source>Goto Pos</source>
        <translation>移动到</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="58"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="59"/>
        <source>Change Tool</source>
        <translation>换刀</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="60"/>
        <source>Zero XY</source>
        <translation>XY归零</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="61"/>
        <source>Zero Z</source>
        <translation>Z归零</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="63"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="64"/>
        <source>XY Zero</source>
        <translation>XY零点</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="65"/>
        <source>Center X</source>
        <translation>X居中</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="66"/>
        <source>Center Y</source>
        <translation>Y居中</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="67"/>
        <source>Center XY</source>
        <translation>XY居中</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="68"/>
        <source>Probe Settings</source>
        <translation>探测设置</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="69"/>
        <source>Probe Distance</source>
        <translation>探测距离</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="70"/>
        <source>Probe Speed</source>
        <translation>探测速度</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="71"/>
        <source>Safe Height</source>
        <translation>安全高度</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="72"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="73"/>
        <source>Z Probe</source>
        <translation>Z探测</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="74"/>
        <source>Find the center</source>
        <translation>寻找中心</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="75"/>
        <source>Main</source>
        <translation>主要</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="76"/>
        <source>Probe</source>
        <translation>探测</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="25"/>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="26"/>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="27"/>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Use Drawing</source>
        <translation>使用图纸</translation>
    </message>
    <message>
        <source>Start runs the drawing&apos;s toolpaths instead of the loaded program.</source>
        <translation>开始将运行图纸中的刀具路径，而不是已载入的程序。</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="32"/>
        <source>Open failed</source>
        <translation>打开失败</translation>
    </message>
</context>
<context>
    <name>MainHomeBackHomepage</name>
    <message>
        <location filename="../../design/mainhomebackhomepage.cpp" line="45"/>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <location filename="../../design/mainhomebackhomepage.cpp" line="46"/>
        <source>最近文件</source>
        <translation>最近文件</translation>
    </message>
</context>
<context>
    <name>MainHomeSeeMore</name>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="108"/>
        <source>新建项目</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="109"/>
        <source>最近文件</source>
        <translation>最近文件</translation>
    </message>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="110"/>
        <source>查找更多</source>
        <translation>查找更多</translation>
    </message>
</context>
<context>
    <name>MainHomeTab</name>
    <message>
        <location filename="../../design/mainhometab.cpp" line="145"/>
        <source>新建项目</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="152"/>
        <source>首页</source>
        <translation>首页</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="153"/>
        <source>软件教学</source>
        <translation>软件教学</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="154"/>
        <source>社区资源</source>
        <translation>社区资源</translation>
    </message>
</context>
<context>
    <name>MainLaserWorkflow</name>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="61"/>
        <source>Laser Workflow</source>
        <translation>激光加工</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="62"/>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="63"/>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="68"/>
        <source>Door</source>
        <translation>门</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="69"/>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="70"/>
        <source>GCode</source>
        <translation>G代码</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="71"/>
        <source>Jog Control</source>
        <translation>点动控制</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="72"/>
        <source>Jog Control
1. Click a direction button to move in that direction.
2. Change the step size to move a set distance.
3. Change the feed rate to change the speed.
4. When setting Z0, approach slowly with small steps to prevent collisions.</source>
        <translation>点动控制
1. 点击方向按钮，向该方向移动。
2. 修改步长，移动设定的距离。
3. 修改进给速度，改变移动速度。
4. 设置Z0时，请用小步长缓慢靠近，防止碰撞。</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="64"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="65"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="66"/>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="67"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="76"/>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="77"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="78"/>
        <source>Frame</source>
        <translation>走边框</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="79"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="80"/>
        <source>Save GCode</source>
        <translation>保存G代码</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="81"/>
        <source>Active Laser</source>
        <translation>激活激光</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="82"/>
        <source>Starting Form</source>
        <translation>起始方式</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="83"/>
        <source>Current Position</source>
        <translation>当前位置</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="84"/>
        <source>User Origin</source>
        <translation>用户原点</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="85"/>
        <source>Absolute Position</source>
        <translation>绝对坐标</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="86"/>
        <source>Job Origin</source>
        <translation>作业原点</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="87"/>
        <source>Send File</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="89"/>
        <source>Sent|Total Lines</source>
        <translation>已发送|总行数</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="90"/>
        <source>Elapsed</source>
        <translation>已用时间</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="91"/>
        <source>Estimated</source>
        <translation>预计时间</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="92"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="97"/>
        <source>Can&apos;t open file:
</source>
        <translation>无法打开文件：
</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="135"/>
        <source>Opening file...</source>
        <translation>正在打开文件...</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="136"/>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="93"/>
        <source>Job finished in %1</source>
        <translation>任务完成，用时 %1</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="88"/>
        <source>Writing the job</source>
        <translation>正在写入作业</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="94"/>
        <source>The job was not started.</source>
        <translation>任务未开始。</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="97"/>
        <source>Open failed</source>
        <translation>打开失败</translation>
    </message>
</context>
<context>
    <name>MainToolBar</name>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="39"/>
        <source>Laser Mode</source>
        <translation>激光模式</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="40"/>
        <source>Cutter Mode</source>
        <translation>刀切模式</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="41"/>
        <source>Pen Mode</source>
        <translation>笔绘模式</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="42"/>
        <source>CNC Mode</source>
        <translation>CNC 模式</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="43"/>
        <source>Rotation Mode</source>
        <translation>旋转模式</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="27"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="27"/>
        <source>There is no job to preview.</source>
        <translation>没有可预览的任务。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="55"/>
        <source>Workflow</source>
        <translation>工作流</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="55"/>
        <source>There is no job to run.</source>
        <translation>没有可运行的任务。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="330"/>
        <source>No file was written.</source>
        <translation>未写入文件。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="97"/>
        <source>The file was not sent to the machine: its controller does not store files. Start the program with Start instead.</source>
        <translation>文件未发送到机器：其控制器不能存储文件。请改用“开始”启动该程序。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="125"/>
        <source>The file was not sent to the machine: it holds no line the machine would read.</source>
        <translation>文件未发送到机器：其中没有机器会读取的行。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="130"/>
        <source>The file was not sent to the machine: it could not be prepared in %1 (%2).</source>
        <translation>文件未发送到机器：无法在 %1 中准备该文件（%2）。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="183"/>
        <source>The file was not sent to the machine: %1.</source>
        <translation>文件未发送到机器：%1。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="211"/>
        <source>The settings file could not be read and could not be moved aside. It is left unchanged; this run starts with default settings and will not overwrite it.</source>
        <translation>无法读取设置文件，也无法将其另存。该文件保持不变；本次运行使用默认设置，退出时不会覆盖它。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="213"/>
        <source>The settings file could not be read. It was kept as %1; this run starts with default settings.</source>
        <translation>无法读取设置文件，已将其保留为 %1；本次运行使用默认设置。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="217"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="59"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="217"/>
        <source>Settings file unreadable</source>
        <translation>设置文件无法读取</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="30"/>
        <source>G-code words consist of a letter and a value. Letter was not found.</source>
        <translation>G代码字由字母和数值组成，未找到字母。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="31"/>
        <source>Numeric value format is not valid or missing an expected value.</source>
        <translation>数值格式无效或缺少所需的数值。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="32"/>
        <source>Grbl &apos;$&apos; system command was not recognized or supported.</source>
        <translation>无法识别或不支持 Grbl &apos;$&apos; 系统命令。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="33"/>
        <source>Negative value received for an expected positive value.</source>
        <translation>应为正值的参数收到了负值。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="34"/>
        <source>Homing cycle is not enabled via settings.</source>
        <translation>设置中未启用回零循环。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="35"/>
        <source>Minimum step pulse time must be greater than 3usec.</source>
        <translation>最小步进脉冲时间必须大于 3 微秒。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="36"/>
        <source>EEPROM read failed. Reset and restored to default values.</source>
        <translation>EEPROM 读取失败，已复位并恢复默认值。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="38"/>
        <source>Grbl &apos;$&apos; command cannot be used unless Grbl is IDLE. Ensures smooth operation during a job.</source>
        <translation>Grbl 空闲时才能使用 &apos;$&apos; 命令，以保证加工过程平稳。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="41"/>
        <source>G-code locked out during alarm or jog state.</source>
        <translation>报警或点动状态下 G 代码被锁定。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="42"/>
        <source>Soft limits cannot be enabled without homing also enabled.</source>
        <translation>未启用回零时不能启用软限位。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="43"/>
        <source>Max characters per line exceeded. Line was not processed and executed.</source>
        <translation>超出每行最大字符数，该行未被处理和执行。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="45"/>
        <source>(Compile Option) Grbl &apos;$&apos; setting value exceeds the maximum step rate supported.</source>
        <translation>（编译选项）Grbl &apos;$&apos; 设置值超过支持的最大步进速率。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="47"/>
        <source>Safety door detected as opened and door state initiated.</source>
        <translation>检测到安全门打开，已进入门状态。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="49"/>
        <source>(Grbl-Mega Only) Build info or startup line exceeded EEPROM line length limit.</source>
        <translation>（仅 Grbl-Mega）构建信息或启动行超出 EEPROM 行长度限制。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="50"/>
        <source>Jog target exceeds machine travel. Command ignored.</source>
        <translation>点动目标超出机器行程，命令被忽略。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="51"/>
        <source>Jog command with no &apos;=&apos; or contains prohibited g-code.</source>
        <translation>点动命令缺少 &apos;=&apos; 或包含禁止的 G 代码。</translation>
    </message>
    <message>
        <source>Laser mode requires PWM output.</source>
        <translation>激光模式需要 PWM 输出。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="52"/>
        <source>Unsupported or invalid g-code command found in block.</source>
        <translation>程序段中有不支持或无效的 G 代码命令。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="53"/>
        <source>More than one g-code command from same modal group found in block.</source>
        <translation>程序段中有多个同一模态组的 G 代码命令。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="54"/>
        <source>Feed rate has not yet been set or is undefined.</source>
        <translation>进给速度尚未设置或未定义。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="55"/>
        <source>G-code command in block requires an integer value.</source>
        <translation>程序段中的 G 代码命令需要整数值。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="57"/>
        <source>Two G-code commands that both require the use of the XYZ axis words were detected in the block.</source>
        <translation>程序段中检测到两个都需要 XYZ 轴字的 G 代码命令。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="60"/>
        <source>A G-code word was repeated in the block.</source>
        <translation>程序段中有重复的 G 代码字。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="62"/>
        <source>A G-code command implicitly or explicitly requires XYZ axis words in the block, but none were detected.</source>
        <translation>G 代码命令需要 XYZ 轴字，但程序段中未检测到。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="65"/>
        <source>N line number value is not within the valid range of 1 - 9,999,999.</source>
        <translation>N 行号不在 1 - 9,999,999 的有效范围内。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="67"/>
        <source>A G-code command was sent, but is missing some required P or L value words in the line.</source>
        <translation>发送的 G 代码命令缺少所需的 P 或 L 值字。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="70"/>
        <source>Grbl supports six work coordinate systems G54-G59. G59.1, G59.2, and G59.3 are not supported.</source>
        <translation>Grbl 支持 G54-G59 六个工件坐标系，不支持 G59.1、G59.2 和 G59.3。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="74"/>
        <source>The G53 G-code command requires either a G0 seek or G1 feed motion mode to be active. A different motion was active.</source>
        <translation>G53 命令需要 G0 或 G1 运动模式有效，当前为其他运动模式。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="78"/>
        <source>There are unused axis words in the block and G80 motion mode cancel is active.</source>
        <translation>程序段中有未使用的轴字，且 G80 取消运动模式有效。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="80"/>
        <source>A G2 or G3 arc was commanded but there are no XYZ axis words in the selected plane to trace the arc.</source>
        <translation>指令了 G2 或 G3 圆弧，但所选平面内没有描绘圆弧的 XYZ 轴字。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="84"/>
        <source>The motion command has an invalid target. G2, G3, and G38.2 generates this error, if the arc is impossible to generate or if the probe target is the current position.</source>
        <translation>运动命令的目标无效。圆弧无法生成或探测目标为当前位置时，G2、G3 和 G38.2 会产生此错误。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="88"/>
        <source>A G2 or G3 arc, traced with the radius definition, had a mathematical error when computing the arc geometry. Try either breaking up the arc into semi-circles or quadrants, or redefine them with the arc offset definition.</source>
        <translation>以半径方式定义的 G2 或 G3 圆弧计算出错。请将圆弧拆分为半圆或四分之一圆，或改用圆心偏移方式定义。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="93"/>
        <source>A G2 or G3 arc, traced with the offset definition, is missing the IJK offset word in the selected plane to trace the arc.</source>
        <translation>以偏移方式定义的 G2 或 G3 圆弧在所选平面内缺少 IJK 偏移字。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="97"/>
        <source>There are unused, leftover G-code words that aren&apos;t used by any command in the block.</source>
        <translation>程序段中有未被任何命令使用的多余 G 代码字。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="100"/>
        <source>The G43.1 dynamic tool length offset command cannot apply an offset to an axis other than its configured axis. The Grbl default axis is the Z-axis.</source>
        <translation>G43.1 动态刀长补偿只能作用于其配置的轴，Grbl 默认为 Z 轴。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="103"/>
        <source>An invalid tool number sent to the parser.</source>
        <translation>向解析器发送了无效的刀具号。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="108"/>
        <source>Hard limit triggered. Machine position is likely lost due to sudden and immediate halt. Re-homing is highly recommended.</source>
        <translation>触发硬限位。急停可能导致机器位置丢失，强烈建议重新回零。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="112"/>
        <source>G-code motion target exceeds machine travel. Machine position safely retained. Alarm may be unlocked.</source>
        <translation>G 代码运动目标超出机器行程。机器位置已安全保留，可解除报警。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="116"/>
        <source>Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. Re-homing is highly recommended.</source>
        <translation>运动中复位，Grbl 无法保证位置，可能丢步，强烈建议重新回零。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="120"/>
        <source>Probe fail. The probe is not in the expected initial state before starting probe cycle, where G38.2 and G38.3 is not triggered and G38.4 and G38.5 is triggered.</source>
        <translation>探测失败。开始探测前探针不在预期的初始状态（G38.2、G38.3 未触发，G38.4、G38.5 已触发）。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="124"/>
        <source>Probe fail. Probe did not contact the workpiece within the programmed travel for G38.2 and G38.4.</source>
        <translation>探测失败。在 G38.2 和 G38.4 的设定行程内探针未接触到工件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="127"/>
        <source>Homing fail. Reset during active homing cycle.</source>
        <translation>回零失败。回零过程中发生复位。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="128"/>
        <source>Homing fail. Safety door was opened during active homing cycle.</source>
        <translation>回零失败。回零过程中安全门被打开。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="130"/>
        <source>Homing fail. Cycle failed to clear limit switch when pulling off. Try increasing pull-off setting or check wiring.</source>
        <translation>回零失败。回退时未能脱离限位开关，请增大回退距离或检查接线。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="134"/>
        <source>Homing fail. Could not find limit switch within search distance. Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases.</source>
        <translation>回零失败。在搜索距离内未找到限位开关（搜索阶段为 1.5 倍最大行程，定位阶段为 5 倍回退距离）。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="140"/>
        <source>Hold complete. Ready to resume.</source>
        <translation>暂停完成，可以继续。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="141"/>
        <source>Hold in-progress. Reset will throw an alarm.</source>
        <translation>正在暂停，复位将触发报警。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="145"/>
        <source>Door closed. Ready to resume.</source>
        <translation>门已关闭，可以继续。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="146"/>
        <source>Machine stopped. Door still ajar. Can&apos;t resume until closed.</source>
        <translation>机器已停止，门仍未关好，关闭前无法继续。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="148"/>
        <source>Door opened. Hold (or parking retract) in-progress. Reset will throw an alarm.</source>
        <translation>门已打开，正在暂停（或停车回退），复位将触发报警。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="150"/>
        <source>Door closed and resuming. Restoring from park, if applicable. Reset will throw an alarm.</source>
        <translation>门已关闭，正在恢复，必要时从停车位置返回，复位将触发报警。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="217"/>
        <source>Device Connection</source>
        <translation>设备连接</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="217"/>
        <source>Device not connected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="218"/>
        <source>The current device is not connected. Please connect the device first.</source>
        <translation>当前设备未连接，请先连接设备。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="218"/>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="224"/>
        <source>Switch camera</source>
        <translation>切换相机</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="224"/>
        <source>Camera invalid</source>
        <translation>相机无效</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="225"/>
        <source>The current camera is invalid. Please switch the camera first.</source>
        <translation>当前相机无效，请先切换相机。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="230"/>
        <source>Camera is busy</source>
        <translation>相机忙</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="230"/>
        <source>The camera is occupied</source>
        <translation>相机被占用</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="231"/>
        <source>The camera is capturing photos. Please wait a moment.</source>
        <translation>相机正在拍照，请稍候。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="236"/>
        <source>Camera alignment wizard</source>
        <translation>相机校准向导</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="236"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="248"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="237"/>
        <source>The camera alignment operation has been completed.</source>
        <translation>相机校准已完成。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="242"/>
        <source>Font file is missing</source>
        <translation>缺少字体文件</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="242"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="285"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="243"/>
        <source>The default font file is missing. Please reinstall the software.</source>
        <translation>缺少默认字体文件，请重新安装软件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="248"/>
        <source>The image is oversized</source>
        <translation>图片过大</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="249"/>
        <source>The size of the imported image is too large and exceeds the canvas area. Do you want to scale it?</source>
        <translation>导入的图片尺寸过大，超出了画布范围，是否缩放？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="255"/>
        <source>Create prompt</source>
        <translation>新建提示</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="256"/>
        <source>You can open a maximum of 6 projects. Please close some projects before opening new ones.</source>
        <translation>最多可以打开 6 个项目，请先关闭一些项目再打开新项目。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="261"/>
        <location filename="../../shell/mainwindow_files.cpp" line="379"/>
        <location filename="../../shell/mainwindow_files.cpp" line="381"/>
        <source>Close project</source>
        <translation>关闭项目</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="262"/>
        <location filename="../../shell/mainwindow_files.cpp" line="382"/>
        <source>The current project has been modified. Do you want to save it?</source>
        <translation>当前项目已修改，是否保存？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="267"/>
        <source>No available device</source>
        <translation>没有可用设备</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="268"/>
        <source>No available device, please add device.</source>
        <translation>没有可用设备，请添加设备。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="284"/>
        <source>Device break connect</source>
        <translation>设备连接中断</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="284"/>
        <source>Serial port error</source>
        <translation>串口错误</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="286"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="600"/>
        <source>Reconnect</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="293"/>
        <source>Other error.</source>
        <translation>其他错误。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="295"/>
        <source>Other alarm.</source>
        <translation>其他报警。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="297"/>
        <source>Other hold error.</source>
        <translation>其他暂停错误。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="299"/>
        <source>Other door error.</source>
        <translation>其他安全门错误。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="317"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="323"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="347"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="374"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="406"/>
        <source>Device Error</source>
        <translation>设备错误</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Change Tool</source>
        <translation>换刀</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Put in tool %1</source>
        <translation>装入刀具 %1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Change the tool</source>
        <translation>更换刀具</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="358"/>
        <source>The job stands at its tool change: the machine is idle and the spindle stopped. Change the tool, then go on: the spindle starts again at the job&apos;s speed before the next cut. Closing this box stops the job.</source>
        <translation>任务停在换刀处：机器已空闲，主轴已停止。请更换刀具，然后继续：下一次切削前主轴会按任务的转速重新启动。关闭此框将停止任务。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="371"/>
        <source>It moves again once it is homed; homing is on in its settings ($22=1).</source>
        <translation>回零后机器才能再次移动；其设置中已开启回零（$22=1）。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="372"/>
        <source>It moves again once it is unlocked. If it stopped while moving, set its position again before the next job.</source>
        <translation>解锁后机器即可再次移动。如果它是在移动中停下的，请在下一个任务前重新设定其位置。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="374"/>
        <source>The machine is locked (alarm)</source>
        <translation>机器已锁定（报警）</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="377"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="382"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="396"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="400"/>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="390"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="396"/>
        <source>Unlock without homing?</source>
        <translation>不回零直接解锁？</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Job Ended</source>
        <translation>任务结束</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>It takes nothing until it is reset: reset it first, then unlock it or home it.</source>
        <translation>在复位之前它不接受任何指令：请先复位，然后解锁或回零。</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>It moves again once it is unlocked, but it does not know where its head stands: set its position again before the next job.</source>
        <translation>解锁后机器即可再次移动，但它不知道机头所在的位置：请在下一个任务前重新设定其位置。</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Unlock without its position?</source>
        <translation>在位置未知的情况下解锁？</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>The machine stopped without keeping its position: it does not know where its head stands. Unlocked, it moves where it is told, and the jobs count from a position that may be wrong. Move it clear with care, and set its position again before the next job.</source>
        <translation>机器停下时没有保住其位置：它不知道机头所在的位置。解锁后，它会按指令移动，而任务会从一个可能错误的位置开始计算。请小心地将其移开，并在下一个任务前重新设定其位置。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="407"/>
        <source>The alarm ended the job: the machine runs none of its lines after it.</source>
        <translation>报警结束了任务：此后机器不再执行任务中的任何一行。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="437"/>
        <source>A frame is being traced</source>
        <translation>机器正在走边框</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="437"/>
        <source>A job is on the machine</source>
        <translation>机器上有任务正在进行</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="439"/>
        <source>Closing the window stops the frame: the machine is held, then reset, and its spindle and laser go off. The frame is not traced whole.</source>
        <translation>关闭窗口会停止走边框：机器先暂停，再复位，主轴和激光随之关闭。边框不会走完。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="441"/>
        <source>Closing the window stops the job: the machine is held, then reset, and its spindle and laser go off. The job is not finished.</source>
        <translation>关闭窗口会停止任务：机器先暂停，再复位，主轴和激光随之关闭。任务不会完成。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="443"/>
        <source>Stop and Close</source>
        <translation>停止并关闭</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="397"/>
        <source>Homing is on ($22=1): until the machine is homed it does not know where its head stands. Unlocked, it moves where it is told, and its limits and the jobs count from a position that may be wrong. Move it clear with care, and home it before the next job.</source>
        <translation>已开启回零（$22=1）：回零之前，机器不知道机头所在的位置。解锁后机器会按指令移动，但它的限位和任务都以一个可能有误的位置为基准。请小心地把它移开，并在下一个任务前回零。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="411"/>
        <source>Material library not imported</source>
        <translation>耗材库未导入</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <source>Device Home</source>
        <translation>设备回零</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <source>Is it need to home?</source>
        <translation>是否需要回零？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="379"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="632"/>
        <source>Please first select one or more elements on the canvas.</source>
        <translation>请先在画布上选择一个或多个元素。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="40"/>
        <location filename="../../shell/mainwindow_cnc.cpp" line="49"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="30"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="31"/>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="155"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="32"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="33"/>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="34"/>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="35"/>
        <source>3D Preview</source>
        <translation>3D 预览</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="411"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="36"/>
        <source>Material Library</source>
        <translation>材料库</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="37"/>
        <source>Text to Image</source>
        <translation>文字生成图片</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="38"/>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="39"/>
        <source>Snap to Grid</source>
        <translation>吸附到网格</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="40"/>
        <source>Snap to Objects</source>
        <translation>吸附到对象</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="41"/>
        <source>Barcode</source>
        <translation>条形码</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="42"/>
        <source>Device Settings</source>
        <translation>设备设置</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="43"/>
        <source>Rotarty Setup</source>
        <translation>旋转轴设置</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="44"/>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="45"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="46"/>
        <source>User Guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="47"/>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="48"/>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="49"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="50"/>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="51"/>
        <source>Group</source>
        <translation>组合</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="52"/>
        <source>Ungroup</source>
        <translation>取消组合</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="53"/>
        <source>Image Trace</source>
        <translation>图像描摹</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="57"/>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="57"/>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="58"/>
        <source>Snapping</source>
        <translation>吸附</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="58"/>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="59"/>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="60"/>
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="60"/>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="55"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="81"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="133"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="142"/>
        <source>打开文件</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="145"/>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="167"/>
        <location filename="../../shell/mainwindow_files.cpp" line="181"/>
        <source>导出为</source>
        <translation>导出为</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="489"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="73"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="95"/>
        <source>The file could not be opened.</source>
        <translation>无法打开该文件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="172"/>
        <source>Choose a file name ending in .dxf, .svg, .nc or .vt.</source>
        <translation>请选择以 .dxf、.svg、.nc 或 .vt 结尾的文件名。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="193"/>
        <location filename="../../devices/stationjob.cpp" line="288"/>
        <location filename="../../shell/mainwindow_files.cpp" line="299"/>
        <source>Another file is still being written. Please try again when it is done.</source>
        <translation>另一个文件正在写入，请稍后再试。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="481"/>
        <source>The file could not be written.</source>
        <translation>无法写入该文件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="327"/>
        <source>Project saved</source>
        <translation>项目已保存</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="327"/>
        <source>Export completed</source>
        <translation>导出完成</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="386"/>
        <source>Don&apos;t Save</source>
        <translation>不保存</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="347"/>
        <source>The job is held</source>
        <translation>任务已暂停</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="348"/>
        <source>Go on with the job, or stop it?</source>
        <translation>继续任务，还是停止？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="350"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="361"/>
        <source>Go on</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="351"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="362"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="275"/>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_devices.cpp" line="297"/>
        <source>There is nothing to frame: the drawing is empty.</source>
        <translation>没有可走边框的内容：画布为空。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="201"/>
        <location filename="../../devices/stationjob.cpp" line="212"/>
        <source>There is no drawing to send: the job was not started.</source>
        <translation>没有可发送的图形：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="110"/>
        <source>there is no drawing to send</source>
        <translation>没有可发送的图形</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="110"/>
        <source>The machine was disconnected while the job was written: the file was not sent.</source>
        <translation>写入作业时机器已断开连接：文件未发送。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="153"/>
        <source>The camera alignment job was not written: it was not started.</source>
        <translation>相机对齐任务未写入：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="173"/>
        <source>The machine refused to turn its laser mode on ($32=1): the laser job was not started.</source>
        <translation>机器拒绝打开激光模式 ($32=1)：激光任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="201"/>
        <source>The mode was changed: the job was not started.</source>
        <translation>模式已更改：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="209"/>
        <location filename="../../devices/stationgate.cpp" line="113"/>
        <source>The machine was disconnected: the job was not started.</source>
        <translation>机器已断开连接：任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="315"/>
        <source>The job could not be written: %1</source>
        <translation>无法写入任务：%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="524"/>
        <source>Power Scale</source>
        <translation>功率范围</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="534"/>
        <source>The machine&apos;s power scale differs</source>
        <translation>机器的功率范围不同</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="535"/>
        <source>The machine takes power as S0 to S%1 ($30), but this device sends up to S%2, so every layer would burn at a power other than the one set. Use the machine&apos;s S%1 for this device?</source>
        <translation>机器接受的功率范围为 S0 到 S%1（$30），但此设备最高发送 S%2，每个图层的实际功率都会与设置不符。是否为此设备使用机器的 S%1？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="541"/>
        <source>Use S%1</source>
        <translation>使用 S%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="542"/>
        <source>Keep S%1</source>
        <translation>保留 S%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="524"/>
        <source>Spindle Speed Scale</source>
        <translation>主轴转速范围</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="527"/>
        <source>The machine&apos;s spindle speed scale differs</source>
        <translation>机器的主轴转速范围不同</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="528"/>
        <source>The machine takes spindle speed as S0 to S%1 ($30), but this device sends up to S%2, so the spindle would turn at a speed other than the one set. Use the machine&apos;s S%1 for this device?</source>
        <translation>机器接受的主轴转速范围为 S0 到 S%1（$30），但此设备最高发送 S%2，主轴的实际转速会与设置不符。是否为此设备使用机器的 S%1？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="555"/>
        <source>Laser Mode</source>
        <translation>激光模式</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="572"/>
        <source>The machine&apos;s laser mode is off</source>
        <translation>机器的激光模式未打开</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="573"/>
        <source>The machine&apos;s laser mode is off ($32=0): it keeps the beam on during rapid moves and while the job is held, and stops at every power change along a fill row. Turn laser mode on for this device?</source>
        <translation>机器的激光模式未打开（$32=0）：快速移动和任务暂停时激光保持开启，填充行中每次功率变化都会停顿。是否为此设备打开激光模式？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="576"/>
        <source>Turn on laser mode ($32=1)</source>
        <translation>打开激光模式 ($32=1)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="576"/>
        <source>Keep it off</source>
        <translation>保持关闭</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="418"/>
        <source>The disk is full. Free some space or choose another disk.</source>
        <translation>磁盘已满。请释放一些空间或选择其他磁盘。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="420"/>
        <source>The folder is read-only, or you may not write to it. Choose another folder.</source>
        <translation>该文件夹为只读，或您无权写入。请选择其他文件夹。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="422"/>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="424"/>
        <source>A picture of the drawing could not be embedded: its file cannot be read.</source>
        <translation>无法嵌入绘图中的图片：无法读取其文件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="426"/>
        <source>The file is not a project file, or it is damaged.</source>
        <translation>该文件不是项目文件，或者已损坏。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="435"/>
        <source>The reason is not known.</source>
        <translation>原因未知。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="436"/>
        <location filename="../../shell/mainwindow_settings.cpp" line="81"/>
        <source>The system reported: %1</source>
        <translation>系统报告：%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="481"/>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="322"/>
        <source>The machine was disconnected while the job was written: the job was not started.</source>
        <translation>写入作业时机器已断开连接：作业未启动。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_settings.cpp" line="80"/>
        <source>Its text is not a settings file.</source>
        <translation>其内容不是设置文件。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="40"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G代码文件 (*.nc *.ncc *.ngc *.tap *.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="49"/>
        <source>Image files (*.bmp *.jpg *.jpge *.png)</source>
        <translation>图片文件 (*.bmp *.jpg *.jpge *.png)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="113"/>
        <source>Minimum Button</source>
        <translation>最小化按钮</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="113"/>
        <source>Minimum Window</source>
        <translation>最小化窗口</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="114"/>
        <source>Maximum Button</source>
        <translation>最大化按钮</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="114"/>
        <source>Maximum Window</source>
        <translation>最大化窗口</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="115"/>
        <source>Close Button</source>
        <translation>关闭按钮</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="115"/>
        <source>Close Window</source>
        <translation>关闭窗口</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="28"/>
        <source>%1 could not be copied: %2</source>
        <translation>无法复制 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="34"/>
        <source>%1 could not be copied.</source>
        <translation>无法复制 %1。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="151"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="160"/>
        <source>The database is not open.</source>
        <translation>数据库未打开。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="489"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>Open failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>This file is a G-code program</source>
        <translation>此文件是 G 代码程序</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="515"/>
        <source>&quot;%1&quot; is a G-code program for a machine, not a drawing, so it is not opened into the project. G-code programs are opened on the CNC page: select a mill (CNC) device, press Workflow and load the program with the page&apos;s Open button.</source>
        <translation>“%1”是供机器运行的 G 代码程序，不是图纸，因此不会打开到项目中。G 代码程序在 CNC 页面中打开：请选择铣床（CNC）设备，点击“工作流”，再用该页面的“打开”按钮载入程序。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="87"/>
        <source>The name has no extension, so what the file holds is not known. A project&apos;s name ends in .kep: add it to the name and open the file again.</source>
        <translation>文件名没有扩展名，无法得知文件的内容。项目文件名以 .kep 结尾：请在文件名后加上 .kep，再重新打开。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="89"/>
        <source>Only projects (.kep), DXF drawings (.dxf) and SVG pictures (.svg) can be opened.</source>
        <translation>只能打开项目（.kep）、DXF 图纸（.dxf）和 SVG 图片（.svg）。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="94"/>
        <source>There is no such file.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="98"/>
        <source>No project is open to take the file. Add a project, then open it again.</source>
        <translation>没有可以载入该文件的项目。请先新建项目，再重新打开。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="118"/>
        <source>The file could not be read as an SVG picture: %1</source>
        <translation>无法将该文件读取为 SVG 图片：%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="120"/>
        <source>The file holds no shape that can be imported.</source>
        <translation>该文件中没有可导入的图形。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="121"/>
        <source>The file holds no shape that can be imported:
%1</source>
        <translation>该文件中没有可导入的图形：
%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="428"/>
        <source>There is nothing to export: the drawing is empty.</source>
        <translation>没有可导出的内容：画布为空。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="430"/>
        <source>A layer at 0 % power mills: its cutter would enter the stock with the spindle stopped. Give the layer a spindle speed.</source>
        <translation>某个功率为 0 % 的图层要铣削：刀具会在主轴停转时进入材料。请为该图层设置主轴转速。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="496"/>
        <source>Opened</source>
        <translation>已打开</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="496"/>
        <source>Part of the file was not imported.</source>
        <translation>文件的一部分未导入。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="497"/>
        <source>&quot;%1&quot; is open, but the program did not take all of it:
%2</source>
        <translation>“%1”已打开，但程序未能导入其全部内容：
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="463"/>
        <source>There is nothing to export: %1 files hold no pictures, and the drawing holds nothing else.</source>
        <translation>没有可导出的内容：%1 文件不能保存图片，而图纸中没有其他内容。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="466"/>
        <source>There is nothing to export: %1 files hold none of the drawing&apos;s shapes.</source>
        <translation>没有可导出的内容：%1 文件不能保存图纸中的任何图形。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="470"/>
        <source>There is nothing to export: the layers that hold the drawing&apos;s shapes are hidden. Turn a layer&apos;s eye on in the layer list to export its shapes.</source>
        <translation>没有可导出的内容：图形所在的图层都已隐藏。在图层列表中打开图层的眼睛即可导出其图形。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>There is nothing to export: none of the drawing&apos;s shapes has a toolpath. Select shapes and give them a contour or pocket toolpath to mill them.</source>
        <translation>没有可导出的内容：图纸中没有图形带有刀路。请选中图形，为其添加轮廓或挖槽刀路。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="473"/>
        <source>There is nothing to export: the drawing&apos;s shapes are on layers hidden in the file they came from.</source>
        <translation>没有可导出的内容：图形所在的图层在其来源文件中已被隐藏。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="508"/>
        <source>Exported</source>
        <translation>已导出</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="508"/>
        <source>Part of the drawing was not exported.</source>
        <translation>图纸的一部分未导出。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="509"/>
        <source>&quot;%1&quot; is written, but it does not hold all of the drawing:
%2</source>
        <translation>“%1”已写入，但其中没有图纸的全部内容：
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="505"/>
        <source>not exported: 1 picture (%1 files hold no pictures)</source>
        <translation>未导出：1 张图片（%1 文件不能保存图片）</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="506"/>
        <source>not exported: %1 pictures (%2 files hold no pictures)</source>
        <translation>未导出：%1 张图片（%2 文件不能保存图片）</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="255"/>
        <source>The job has no moves: there is nothing to cut.</source>
        <translation>任务没有任何移动：没有可加工的内容。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="155"/>
        <source>Replace the file?</source>
        <translation>替换文件？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="156"/>
        <source>&quot;%1&quot; exists already. Replace it?</source>
        <translation>“%1”已存在。要替换它吗？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="156"/>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_insert.cpp" line="135"/>
        <source>Layer %1 was hidden. It is shown again so that what you imported can be seen.</source>
        <translation>图层 %1 处于隐藏状态，已重新显示，以便看到导入的内容。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="160"/>
        <source>The job was not started: %1.</source>
        <translation>任务未开始：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="163"/>
        <source>The frame was not traced: %1.</source>
        <translation>未走边框：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="167"/>
        <source>The head was not moved: %1.</source>
        <translation>激光头未移动：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="169"/>
        <source>The machine was not homed: %1.</source>
        <translation>机器未回原点：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="171"/>
        <source>The spindle was not started: %1.</source>
        <translation>主轴未启动：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="173"/>
        <source>The line was not sent: %1.</source>
        <translation>该行未发送：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="175"/>
        <source>The focus was not started: %1.</source>
        <translation>未开始对焦：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="177"/>
        <source>The probe was not started: %1.</source>
        <translation>未开始探测：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="179"/>
        <source>The tool was not changed: %1.</source>
        <translation>未更换刀具：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="181"/>
        <source>The laser mode was not switched: %1.</source>
        <translation>未切换激光模式：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="185"/>
        <source>The work zero was not set: %1.</source>
        <translation>工件零点未设置：%1。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="187"/>
        <source>line %1 of the mode&apos;s start lines (%2): %3</source>
        <translation>模式起始代码第 %1 行（%2）：%3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="189"/>
        <source>line %1 of the mode&apos;s end lines (%2): %3</source>
        <translation>模式结束代码第 %1 行（%2）：%3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="193"/>
        <source>line %1 of the job (%2): %3</source>
        <translation>任务第 %1 行（%2）：%3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="230"/>
        <source>the character %1 in it would reach the machine as a command of its own, or be dropped by it</source>
        <translation>其中的字符 %1 会被机器当作单独的命令执行，或被机器丢弃</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="273"/>
        <source>where it would take the head is not known: the machine has not reported its offsets ($#)</source>
        <translation>不知道它会把机头带到哪里：机器尚未报告其偏移（$#）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="290"/>
        <source>where it would take the head is not known: where the head stands before it is not known (the machine has not reported it, or a line before it homes the machine)</source>
        <translation>不知道它会把机头带到哪里：它之前机头所在的位置未知（机器尚未报告，或它之前的某一行让机器回原点）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="291"/>
        <source>the spindle or laser is switched on; switch it off first</source>
        <translation>主轴或激光已开启；请先将其关闭</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="295"/>
        <source>the work mode laid out mills, and milling never goes with laser mode on; choose a laser mode first</source>
        <translation>当前工作模式为铣削，而铣削绝不能在激光模式开启时进行；请先选择激光模式</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="422"/>
        <source>the laser is switched on, and the head would burn a line along the way; switch it off first</source>
        <translation>激光已开启，机头会沿途烧出一条线；请先关闭激光</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="126"/>
        <source>The commands given while the machine&apos;s laser mode was being set were not sent either.</source>
        <translation>在设置机器激光模式期间发出的命令也未发送。</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="226"/>
        <source>homing is off in the machine&apos;s settings ($22=0)</source>
        <translation>机器设置中已关闭回原点（$22=0）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="392"/>
        <source>a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0); raise it first</source>
        <translation>X 或 Y 方向的快速移动会让刀具拖过材料：刀尖会降到 Z%1，低于材料顶面（Z0）；请先抬刀</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="221"/>
        <source>the machine has not reported its settings ($$) yet; wait until it has, or connect it again</source>
        <translation>机器尚未报告其设置（$$）；请等待机器报告，或重新连接</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="237"/>
        <source>%1 is a word this program cannot measure, so it cannot check where it would take the machine</source>
        <translation>%1 是本程序无法测算的指令，无法检查它会让机器移动到哪里</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>it feeds, and no feed rate is in force (after a reset the machine holds none until a line gives one): the machine would refuse it (error:22); give it an F word, or give one on a line before it</source>
        <translation>它是进给移动，却没有生效的进给速度（复位后机器没有进给速度，直到某一行给出）：机器会拒绝它（error:22）；请在该行给出 F 字，或在它之前的一行给出</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>it feeds in inverse time (G93) without an F word of its own, which every such move needs: the machine would refuse it (error:22)</source>
        <translation>它在反比时间模式（G93）下进给，却没有自己的 F 字，而每个这样的移动都需要：机器会拒绝它（error:22）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>a jog needs a feed rate of its own (an F word): the machine would refuse it (error:22)</source>
        <translation>点动需要自己的进给速度（F 字）：机器会拒绝它（error:22）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="243"/>
        <source>a startup line ($N) that moves the machine or switches on its power runs again at every reset, from wherever the head then stands; keep only modes there (such as G21 G90 G54)</source>
        <translation>会移动机器或开启电源的启动行（$N）在每次复位时都会从机头当时所在的位置再次执行；启动行中只保留模式（例如 G21 G90 G54）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="266"/>
        <source>the mode&apos;s start or end lines would leave the work area %1</source>
        <translation>模式的起始或结束代码会超出工作区域 %1</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="303"/>
        <source>the machine&apos;s laser mode is off ($32=0), as chosen for this device, and a laser job would burn along its rapid moves and wherever it pauses; turn laser mode on with &quot;Active Laser&quot;, or choose &quot;Ask again&quot; in the device&apos;s settings</source>
        <translation>按此设备的选择，机器的激光模式保持关闭（$32=0），激光任务会在快速移动途中和每次停顿处烧灼；请用“激活激光”打开激光模式，或在设备设置中选择“重新询问”</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="385"/>
        <source>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move in X or Y could drag it through the stock</source>
        <translation>不知道刀尖所在的深度（机器尚未报告其位置和工件偏移），X 或 Y 方向的移动可能会让刀具拖过材料</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="397"/>
        <source>the spindle is stopped, and a move in X or Y would drag the tool through the stock: its tip stands at Z%1, below the stock&apos;s top (Z0); raise it first</source>
        <translation>主轴已停止，X 或 Y 方向的移动会让刀具拖过材料：刀尖位于 Z%1，低于材料顶面（Z0）；请先抬刀</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="408"/>
        <source>the work mode laid out has no Z axis (its device settings say so)</source>
        <translation>当前工作模式没有 Z 轴（设备设置中如此设定）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="410"/>
        <source>the machine has no rotary axis (A): the rotary is off in the device&apos;s settings and the machine reports no A axis</source>
        <translation>机器没有旋转轴（A）：设备设置中旋转轴已关闭，且机器未报告 A 轴</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="254"/>
        <source>S%1 is above the highest S this device&apos;s mode works with, S%2</source>
        <translation>S%1 超过此设备模式使用的最大值 S%2</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="253"/>
        <source>S%1 is above the highest S the machine takes, S%2 ($30)</source>
        <translation>S%1 超过机器接受的最大值 S%2（$30）</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="260"/>
        <source>it would leave the work area %1</source>
        <translation>将超出工作区域（%1）</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="76"/>
        <source>laser mode turned on, as you chose for this device</source>
        <translation>已按您为此设备的选择打开激光模式</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="77"/>
        <source>laser mode kept on, as chosen for this device</source>
        <translation>已按此设备的选择保持激光模式打开</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="216"/>
        <source>no machine is connected</source>
        <translation>未连接机器</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="251"/>
        <source>Laser mode stays off ($32=0), as chosen for this device. &quot;Ask again&quot; in the device&apos;s settings asks once more.</source>
        <translation>激光模式保持关闭（$32=0），这是此设备的选择。在设备设置中点“重新询问”可再次询问。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="254"/>
        <source>Laser mode turned on ($32=1), as chosen for this device.</source>
        <translation>已按此设备的选择打开激光模式（$32=1）。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="256"/>
        <source>Laser mode turned off ($32=0) for milling, as chosen for this device.</source>
        <translation>已按此设备的选择为铣削关闭激光模式（$32=0）。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="80"/>
        <source>laser mode turned off for milling, as you chose for this device</source>
        <translation>已按您为此设备的选择关闭激光模式以便铣削</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="81"/>
        <source>laser mode kept off for milling, as chosen for this device</source>
        <translation>已按此设备的选择保持激光模式关闭以便铣削</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="134"/>
        <source>the laser job was not started.</source>
        <translation>激光任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="134"/>
        <source>the CNC job was not started.</source>
        <translation>CNC 任务未开始。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="136"/>
        <source>the spindle was not started.</source>
        <translation>主轴未启动。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="138"/>
        <source>the line was not sent.</source>
        <translation>该行未发送。</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="139"/>
        <source>The machine&apos;s laser mode is off ($32=0) and was not turned on: %1</source>
        <translation>机器的激光模式未打开（$32=0），且未被打开：%1</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="140"/>
        <source>The machine&apos;s laser mode is on ($32=1) and was not turned off: %1</source>
        <translation>机器的激光模式已打开（$32=1），且未被关闭：%1</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="174"/>
        <source>The machine refused to turn its laser mode off ($32=0): nothing was sent to mill with it on.</source>
        <translation>机器拒绝关闭激光模式（$32=0）：未发送任何在激光模式下铣削的内容。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="589"/>
        <source>The machine&apos;s laser mode is on</source>
        <translation>机器的激光模式已打开</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="590"/>
        <source>The machine&apos;s laser mode is on ($32=1) while this device mills: it stops the spindle on every rapid move and starts it again only as the next cut begins, so the cutter plunges into the stock while it spins up. Turn laser mode off for this device?</source>
        <translation>此设备铣削时机器的激光模式已打开（$32=1）：每次快速移动都会停止主轴，直到下一次切削开始时才重新启动，刀具会在主轴加速时扎入材料。是否为此设备关闭激光模式？</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="593"/>
        <source>Turn off laser mode ($32=0)</source>
        <translation>关闭激光模式 ($32=0)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="593"/>
        <source>Keep it on</source>
        <translation>保持打开</translation>
    </message>
    <message>
        <location filename="../../devices/devicestation.cpp" line="279"/>
        <source>switching the beam off after the frame</source>
        <translation>走边框结束后关闭激光</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="36"/>
        <source>All Support Files(*.kep *.dxf *.svg);;Torvane Kep(*.kep);;Drawing Exchange(*.dxf);;SVG files (*.svg)</source>
        <translation>所有支持的文件(*.kep *.dxf *.svg);;Torvane Kep 项目(*.kep);;DXF 图纸(*.dxf);;SVG 文件 (*.svg)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="39"/>
        <source>All Support Files(*.kep);;Torvane Kep(*.kep)</source>
        <translation>所有支持的文件(*.kep);;Torvane Kep 项目(*.kep)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="42"/>
        <source>All Support Files(*.dxf *.svg *.nc *.vt);;AutoCAD DXF Files(*.dxf);;Scalable Vector Graphics(*.svg);;GCode File(*.nc);;Veltra File(*.vt)</source>
        <translation>所有支持的文件(*.dxf *.svg *.nc *.vt);;AutoCAD DXF 文件(*.dxf);;可缩放矢量图形(*.svg);;G代码文件(*.nc);;Veltra 文件(*.vt)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="188"/>
        <source>GCode File(*.nc)</source>
        <translation>G代码文件(*.nc)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="193"/>
        <source>Veltra File(*.vt)</source>
        <translation>Veltra 文件(*.vt)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="17"/>
        <source>All Support Files(*.clb);;Material Library(*.clb)</source>
        <translation>所有支持的文件(*.clb);;材料库(*.clb)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="19"/>
        <source>All Support Files(*.lbdev);;Device Profile(*.lbdev)</source>
        <translation>所有支持的文件(*.lbdev);;设备配置文件(*.lbdev)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_insert.cpp" line="81"/>
        <source>Raster files (*.png *.jpg *.jpeg)</source>
        <translation>图片文件 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="156"/>
        <source>The port was not found.</source>
        <translation>找不到该串口。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="158"/>
        <source>Another program holds the port, or you may not open it.</source>
        <translation>该串口被其他程序占用，或没有打开它的权限。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="159"/>
        <source>The port is open already.</source>
        <translation>该串口已经打开。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="160"/>
        <source>Writing to the port failed.</source>
        <translation>向串口写入数据失败。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="161"/>
        <source>Reading from the port failed.</source>
        <translation>从串口读取数据失败。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="163"/>
        <source>The port is gone: its cable was unplugged or the machine switched off.</source>
        <translation>串口已不可用：数据线被拔出或机器已关闭。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="165"/>
        <source>The port cannot do what was asked of it.</source>
        <translation>该串口不支持所请求的操作。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="166"/>
        <source>The port did not answer in time.</source>
        <translation>串口未能及时响应。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="167"/>
        <source>The port is not open.</source>
        <translation>串口未打开。</translation>
    </message>
    <message>
        <location filename="../../devices/stationgate.cpp" line="47"/>
        <source>the machine was disconnected</source>
        <translation>机器已断开连接</translation>
    </message>
    <message>
        <source>a job is on the machine, and this would run between its lines; until the job has ended only Hold, Resume, Stop and the speed overrides reach the machine</source>
        <translation>机器上有任务在运行，这会插入到任务的行之间；任务结束前，只有暂停、继续、停止和速度倍率能发送到机器</translation>
    </message>
    <message>
        <source>a frame is being traced, and this would run between its moves; until the frame is done only Hold, Resume and Stop reach the machine</source>
        <translation>机器正在走边框，这会插入到边框的移动之间；边框走完前，只有暂停、继续和停止能发送到机器</translation>
    </message>
    <message>
        <source>the job has no moves, nothing to cut</source>
        <translation>任务没有任何移动，没有可切割的内容</translation>
    </message>
    <message>
        <source>the program moves nowhere in X or Y</source>
        <translation>程序在 X 和 Y 方向上没有任何移动</translation>
    </message>
    <message>
        <source>The job is finished.</source>
        <translation>任务已完成。</translation>
    </message>
    <message>
        <source>the laser is switched on and the machine&apos;s laser mode is not on ($32=1), so the beam stays on in a rapid move and would burn a line along the way; switch the laser off first</source>
        <translation>激光已开启，而机器的激光模式未开启（$32=1），快速移动时光束会保持开启并沿途烧出一条线；请先关闭激光</translation>
    </message>
    <message>
        <source>The job was stopped.</source>
        <translation>任务已停止。</translation>
    </message>
    <message>
        <source>a rapid move down would drive the tool into the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0)</source>
        <translation>快速向下移动会把刀具扎进材料：刀尖会下到 Z%1，低于材料顶面（Z0）</translation>
    </message>
    <message>
        <source>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move down could take it into the stock</source>
        <translation>不知道刀尖所在的深度（机器尚未报告其位置和工件偏移），向下移动可能会扎进材料</translation>
    </message>
    <message>
        <source>the spindle is stopped, and the move would take the tool into the stock: its tip would go down to Z%1, below the stock&apos;s top (Z0); start the spindle first</source>
        <translation>主轴已停止，而此移动会把刀具带进材料：刀尖会下到 Z%1，低于材料顶面（Z0）；请先启动主轴</translation>
    </message>
    <message>
        <source>The spindle speed was not changed: %1.</source>
        <translation>主轴转速未更改：%1。</translation>
    </message>
    <message>
        <source>The job ended, but the machine refused lines of it:</source>
        <translation>任务已结束，但机器拒绝了其中的以下行：</translation>
    </message>
    <message>
        <source>line %1 (%2): error %3</source>
        <translation>第 %1 行（%2）：错误 %3</translation>
    </message>
    <message>
        <source>the end line %1: error %2</source>
        <translation>结束行 %1：错误 %2</translation>
    </message>
    <message>
        <source>The machine was not unlocked: %1.</source>
        <translation>机器未解锁：%1。</translation>
    </message>
    <message>
        <source>The connection was not changed: %1.</source>
        <translation>连接未更改：%1。</translation>
    </message>
    <message>
        <source>a frame is being traced, and a new connection resets the machine (a closed one leaves the frame half traced); wait until the frame is done, or stop it</source>
        <translation>正在走边框，新的连接会复位机器（断开连接会让边框只走了一半）；请等边框走完，或先停止</translation>
    </message>
    <message>
        <source>a job is on the machine, and a new connection resets the machine (a closed one leaves the job half sent); wait until the job has ended, or stop it</source>
        <translation>机器上正有任务，新的连接会复位机器（断开连接会让任务只发送了一半）；请等任务结束，或先停止任务</translation>
    </message>
    <message>
        <source>The work mode was not changed: %1.</source>
        <translation>工作模式未更改：%1。</translation>
    </message>
    <message>
        <source>a frame is being traced for the work mode laid out; wait until the frame is done, or stop it</source>
        <translation>正在为当前工作模式走边框；请等边框走完，或先停止</translation>
    </message>
    <message>
        <source>a job is on the machine, and its lines were made for the work mode laid out; wait until the job has ended, or stop it</source>
        <translation>机器上正有任务，其代码行是为当前工作模式生成的；请等任务结束，或先停止任务</translation>
    </message>
    <message>
        <source>the machine stopped at a limit and takes nothing until it is reset; reset it (Reset), then unlock or home it</source>
        <translation>机器在限位处停下，复位前不接受任何指令；请先复位（复位），再解锁或回零</translation>
    </message>
    <message>
        <source>the machine is locked (alarm) and takes no motion until it is unlocked; unlock it (Unlock), or home it, first</source>
        <translation>机器已锁定（报警），解锁前不接受任何运动；请先解锁（解锁），或先回原点</translation>
    </message>
    <message>
        <source>the machine is locked (alarm) and reads no G-code line until it is unlocked; unlock it (Unlock), or home it, first</source>
        <translation>机器已锁定（报警），解锁前不读取任何 G 代码行；请先解锁（解锁），或先回原点</translation>
    </message>
    <message>
        <source>the tool&apos;s tip stands at Z%1, below the stock&apos;s top (Z0), and a cutter started in the stock breaks or throws the work; lift it first</source>
        <translation>刀尖位于 Z%1，低于材料顶面（Z0），在材料中启动刀具会折断刀具或甩飞工件；请先抬起刀具</translation>
    </message>
    <message>
        <source>the program reads the machine&apos;s positions in millimetres ($13=0), and reported in inches every position would be read wrong</source>
        <translation>本程序以毫米读取机器的位置（$13=0），若以英寸报告，每个位置都会被读错</translation>
    </message>
    <message>
        <source>The spindle was not switched off: %1.</source>
        <translation>主轴未关闭：%1。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="529"/>
        <source>#%1 %2 (%3 mm, feed %4 mm/min, plunge %5 mm/min)</source>
        <translation>#%1 %2（%3 毫米，进给 %4 毫米/分钟，下刀 %5 毫米/分钟）</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="536"/>
        <source>&quot;%1&quot; was saved without its tool; it takes the library&apos;s %2. Make sure it is the tool meant, or make the toolpath again.</source>
        <translation>“%1”保存时未记录其刀具，现采用刀具库中的 %2。请确认这是所需的刀具，或重新创建该刀具路径。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="540"/>
        <source>&quot;%1&quot; cuts with %2, which the tool library does not hold.</source>
        <translation>“%1”使用 %2 切削，刀具库中没有这把刀具。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="542"/>
        <source>&quot;%1&quot; cuts with %2; the library&apos;s tool #%3 is not that tool.</source>
        <translation>“%1”使用 %2 切削；刀具库中的 #%3 号刀具与之不同。</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="546"/>
        <source>Check the tools before cutting</source>
        <translation>切削前请检查刀具</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="547"/>
        <source>&quot;%1&quot; is open. Its toolpaths cut with the tools the project keeps; the machine is asked for each by its number:
%2</source>
        <translation>“%1”已打开。其刀具路径使用项目中保存的刀具切削；机器会按编号要求换上每把刀具：
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="228"/>
        <source>Tool Library</source>
        <translation>刀具库</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="228"/>
        <source>Tool library file unreadable</source>
        <translation>刀具库文件无法读取</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="303"/>
        <source>Error %1: %2</source>
        <translation>错误 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="306"/>
        <source>Alarm %1: %2</source>
        <translation>报警 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="309"/>
        <source>Hold %1: %2</source>
        <translation>保持 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="312"/>
        <source>Door %1: %2</source>
        <translation>门 %1：%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="323"/>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="325"/>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="327"/>
        <source>Door</source>
        <translation>门</translation>
    </message>
    <message>
        <source>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Start the job with these tools?</source>
        <translation>任务用项目中保存的刀具切削每条刀具路径，而不是刀具库中现在的刀具；机器会按编号要求换上每把刀具：
%1
用这些刀具开始任务吗？</translation>
    </message>
    <message>
        <source>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Send the job to the machine with these tools?</source>
        <translation>任务用项目中保存的刀具切削每条刀具路径，而不是刀具库中现在的刀具；机器会按编号要求换上每把刀具：
%1
用这些刀具将任务发送到机器吗？</translation>
    </message>
    <message>
        <source>Send File</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>There is nothing to export: the toolpaths of the drawing&apos;s shapes are disabled. Choose Disable again on a toolpath in the toolpath list to enable it.</source>
        <translation>没有可导出的内容：图纸中形状的刀路均已禁用。在刀路列表中对刀路再次选择“禁用”即可启用。</translation>
    </message>
</context>
<context>
    <name>MaterialLibrary</name>
    <message>
        <location filename="../../app/datafilereason.cpp" line="14"/>
        <source>%1 could not be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../../app/datafilereason.cpp" line="20"/>
        <source>%1, line %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location filename="../../app/materiallibrary.cpp" line="289"/>
        <source>%1 holds no material library.</source>
        <translation>%1 中没有耗材库。</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevicejson.cpp" line="313"/>
        <source>%1 holds no device settings.</source>
        <translation>%1 中没有设备设置。</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevicejson.cpp" line="306"/>
        <source>not a JSON document</source>
        <translation>不是 JSON 文档</translation>
    </message>
</context>
<context>
    <name>MaterialParameterForm</name>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="96"/>
        <source>吹气</source>
        <translation>吹气</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="53"/>
        <source>图像模式</source>
        <translation>图像模式</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="60"/>
        <source>速度</source>
        <translation>速度</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="64"/>
        <source>功率</source>
        <translation>功率</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="70"/>
        <source>线条间隔</source>
        <translation>线条间隔</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="71"/>
        <source>线段间距</source>
        <translation>线段间距</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="83"/>
        <source>过扫描</source>
        <translation>过扫描</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="98"/>
        <source>新闻打印</source>
        <translation>新闻打印</translation>
    </message>
</context>
<context>
    <name>PaletteCNC</name>
    <message>
        <location filename="../../design/palettecnc.cpp" line="158"/>
        <source>Set Stock</source>
        <translation>设置材料</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="159"/>
        <source>Tool Library</source>
        <translation>刀具库</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="160"/>
        <source>Toolpath Generator</source>
        <translation>刀路生成</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="161"/>
        <location filename="../../design/palettecnc.cpp" line="259"/>
        <source>Toolpath</source>
        <translation>刀路</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="251"/>
        <source>A selected shape already has the toolpath %1. A shape has one toolpath: &quot;%2&quot; takes its place, or Cancel keeps it.</source>
        <translation>所选图形已有刀路%1。一个图形只有一条刀路：“%2”将取而代之；点击取消则保留原刀路。</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="254"/>
        <source>%1 selected shapes already have a toolpath (%2). A shape has one toolpath: &quot;%3&quot; takes their place, or Cancel keeps theirs.</source>
        <translation>所选图形中有 %1 个已有刀路（%2）。一个图形只有一条刀路：“%3”将取而代之；点击取消则保留原刀路。</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="261"/>
        <source>Replace the toolpath?</source>
        <translation>替换刀路？</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="263"/>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="244"/>
        <source>&quot;%1&quot;</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="257"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>The toolpath was not renamed</source>
        <translation>刀路未重命名</translation>
    </message>
    <message>
        <source>The toolpath was not copied</source>
        <translation>刀路未复制</translation>
    </message>
    <message>
        <source>Its shapes lie inside a block or a text, whose pieces are not copied apart.</source>
        <translation>它的图形位于图块或文字之中，其中的部分不能单独复制。</translation>
    </message>
</context>
<context>
    <name>PaletteCardPrivate</name>
    <message>
        <location filename="../../design/palettecard.cpp" line="30"/>
        <source>连接设备</source>
        <translation>连接设备</translation>
    </message>
</context>
<context>
    <name>PaletteLaser</name>
    <message>
        <location filename="../../design/palettelaser.cpp" line="111"/>
        <source>Update Overlay</source>
        <translation>更新底图</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="112"/>
        <source>Trace</source>
        <translation>描摹</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="113"/>
        <source>Fast move</source>
        <translation>快速移动</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="114"/>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="115"/>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
</context>
<context>
    <name>PaletteMove</name>
    <message>
        <location filename="../../design/palettemove.cpp" line="146"/>
        <source>机器坐标</source>
        <translation>机器坐标</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="147"/>
        <source>XY步距（mm）</source>
        <translation>XY步距（mm）</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="148"/>
        <source>Z步距（mm）</source>
        <translation>Z步距（mm）</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="149"/>
        <source>速度（mm/s）</source>
        <translation>速度（mm/s）</translation>
    </message>
</context>
<context>
    <name>ProduceSettingsExpand</name>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="31"/>
        <source>线条雕刻</source>
        <translation>线条雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="32"/>
        <source>线条切割</source>
        <translation>线条切割</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="33"/>
        <source>填充雕刻</source>
        <translation>填充雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="34"/>
        <source>图片雕刻</source>
        <translation>图片雕刻</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="64"/>
        <source>(no thickness)</source>
        <translation>（无厚度）</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="136"/>
        <source>耗材参数</source>
        <translation>耗材参数</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="137"/>
        <source>耗材</source>
        <translation>耗材</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="138"/>
        <source>厚度</source>
        <translation>厚度</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="139"/>
        <source>加工模式</source>
        <translation>加工模式</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="140"/>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="141"/>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="142"/>
        <source>编辑</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="143"/>
        <source>应用到层</source>
        <translation>应用到层</translation>
    </message>
</context>
<context>
    <name>ProduceSettingsSider</name>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="192"/>
        <source>图层参数</source>
        <translation>图层参数</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="193"/>
        <source>材料</source>
        <translation>材料</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="194"/>
        <source>图层色值</source>
        <translation>图层色值</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="195"/>
        <source>图层名称</source>
        <translation>图层名称</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="196"/>
        <source>加工模式</source>
        <translation>加工模式</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="197"/>
        <source>速度(mm/s)</source>
        <translation>速度(mm/s)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="198"/>
        <source>最大功率(100%)</source>
        <translation>最大功率(100%)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="199"/>
        <source>线条间隔(mm)</source>
        <translation>线条间隔(mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="200"/>
        <source>图像模式</source>
        <translation>图像模式</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="201"/>
        <source>Z轴偏移</source>
        <translation>Z轴偏移</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="202"/>
        <source>过切</source>
        <translation>过切</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="203"/>
        <source>过扫描</source>
        <translation>过扫描</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="204"/>
        <source>桥设置</source>
        <translation>桥设置</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="205"/>
        <source>桥尺寸(mm)</source>
        <translation>桥尺寸(mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="206"/>
        <source>均匀间隔(mm)</source>
        <translation>均匀间隔(mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="207"/>
        <source>气体辅助</source>
        <translation>气体辅助</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="211"/>
        <source>图像</source>
        <translation>图像</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="213"/>
        <source>线条</source>
        <translation>线条</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="213"/>
        <source>填充</source>
        <translation>填充</translation>
    </message>
</context>
<context>
    <name>PropertiesPanel</name>
    <message>
        <location filename="../../design/propertiespanel.cpp" line="77"/>
        <source>Produce Preview</source>
        <translation>加工预览</translation>
    </message>
</context>
<context>
    <name>SampleImage</name>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="386"/>
        <source>Sample image</source>
        <translation>示例图</translation>
    </message>
</context>
<context>
    <name>TextWidget</name>
    <message>
        <location filename="../../design/textwidget.cpp" line="106"/>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="107"/>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="108"/>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="109"/>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="110"/>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="111"/>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="35"/>
        <source>Lorem ipsum dolor sit amet, consectetur adipiscing elit</source>
        <translation>在这里输入要雕刻的文字</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="115"/>
        <source>Regular</source>
        <translation>常规</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="116"/>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="117"/>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
</context>
<context>
    <name>ToolpathForm</name>
    <message>
        <source>The depth was not changed</source>
        <translation>深度未更改</translation>
    </message>
    <message>
        <source>No stock is set up yet, so its top and bottom are not known. Set it up with Set Stock on the CNC palette, then try again.</source>
        <translation>尚未设置材料，因此不知道它的顶部和底部。请先在 CNC 面板上用“设置材料”设置材料，然后再试。</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="235"/>
        <source>The start depth (%1 %3) lies below the maximum depth (%2 %3): the passes would go up. Make the maximum depth the larger one.</source>
        <translation>起始深度（%1 %3）低于最大深度（%2 %3）：刀路会向上走。请把最大深度设为较大的值。</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="241"/>
        <source>The tool %1 has a diameter of 0: no path can be cut with it. Choose another tool.</source>
        <translation>刀具 %1 的直径为 0：无法用它切削任何路径。请选择其他刀具。</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="244"/>
        <source>The tool %1 has a step-down (cut depth) of 0: it would never reach the depth. Choose another tool.</source>
        <translation>刀具 %1 的下刀量（切削深度）为 0：永远无法达到深度。请选择其他刀具。</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="258"/>
        <source>No toolpath was made</source>
        <translation>未生成刀路</translation>
    </message>
    <message>
        <source>The selection holds an open path, whose ends do not meet: it has no inside or outside for the cutter to keep to. Choose the contour on the line (the middle picture) to cut along it, or close the path first.</source>
        <translation>所选内容包含一条开放路径，其两端不相连：它没有可供刀具沿循的内侧或外侧。请选择沿线轮廓（中间的图片）沿路径切割，或先闭合路径。</translation>
    </message>
    <message>
        <source>The selection holds an open path, whose ends do not meet: it has no inside to clear. Close the path first, or give it a contour on the line.</source>
        <translation>所选内容包含一条开放路径，其两端不相连：它没有可清除的内部。请先闭合路径，或为其设置沿线轮廓。</translation>
    </message>
    <message>
        <source>Choose a tool</source>
        <translation>请选择刀具</translation>
    </message>
    <message>
        <source>No tool is chosen. Choose a tool.</source>
        <translation>未选择刀具。请选择刀具。</translation>
    </message>
    <message>
        <source>The tool %1 is no longer in the tool library. Choose a tool.</source>
        <translation>刀具 %1 已不在刀具库中。请选择刀具。</translation>
    </message>
    <message>
        <source>A toolpath needs a name: type one.</source>
        <translation>刀路需要一个名称：请输入名称。</translation>
    </message>
    <message>
        <source>Another toolpath of this drawing is named &quot;%1&quot;: give this one a name of its own.</source>
        <translation>本图纸中已有另一条刀路名为“%1”：请为这条刀路另取一个名称。</translation>
    </message>
    <message>
        <source>The toolpath is no longer in the drawing: an undo or another project took it away.</source>
        <translation>该刀路已不在图纸中：撤销操作或切换项目已将其移除。</translation>
    </message>
    <message>
        <source>The toolpath was not changed</source>
        <translation>刀路未更改</translation>
    </message>
</context>
<context>
    <name>ToolpathTreeView</name>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="15"/>
        <source>Bring to front</source>
        <translation>移到最前</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="15"/>
        <source>Send to back</source>
        <translation>移到最后</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="16"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="16"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="17"/>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="17"/>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="18"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
</context>
<context>
    <name>VeltraController</name>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="137"/>
        <source>The controller cannot be reached through %1: choose its USB or serial port.</source>
        <translation>无法通过 %1 连接控制器：请选择其 USB 或串口。</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="197"/>
        <source>Connection successful</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="197"/>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="214"/>
        <source>Homing done</source>
        <translation>复位成功</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="214"/>
        <source>Homing failed</source>
        <translation>复位失败</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="219"/>
        <source>Focusing done</source>
        <translation>对焦成功</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="219"/>
        <source>Focusing failed</source>
        <translation>对焦失败</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="353"/>
        <source>The job did not reach the controller: %1</source>
        <translation>任务未能发送到控制器：%1</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="183"/>
        <source>The controller does not answer.</source>
        <translation>控制器无应答。</translation>
    </message>
</context>
<context>
    <name>DlgToolEdit</name>
    <message>
        <source>The tool %1 was changed or taken out of the tool library while this form was open, and nothing was written over. Open the tool again to change it as it is now.</source>
        <translation>此表单打开期间，刀具 %1 已在刀具库中被更改或移除，未覆盖任何内容。请重新打开该刀具，按其当前内容进行更改。</translation>
    </message>
    <message>
        <source>The tool was not kept</source>
        <translation>刀具未保存</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>New Tool</source>
        <translation>新刀具</translation>
    </message>
    <message>
        <source>Edit Tool</source>
        <translation>编辑刀具</translation>
    </message>
    <message>
        <source>Tool Number</source>
        <translation>刀具编号</translation>
    </message>
    <message>
        <source>Cut Depth</source>
        <translation>切削深度</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>转速</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Line Space</source>
        <translation>行距</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>直径</translation>
    </message>
    <message>
        <source>Incision Rate</source>
        <translation>下刀速度</translation>
    </message>
    <message>
        <source>Feed Rate</source>
        <translation>进给速度</translation>
    </message>
    <message>
        <source>Tool Name</source>
        <translation>刀具名称</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>inch/min</source>
        <translation>英寸/分钟</translation>
    </message>
</context>
<context>
    <name>ToolpathTreeViewModel</name>
    <message>
        <source>%1 (disabled)</source>
        <translation>%1（已禁用）</translation>
    </message>
    <message>
        <source>Left out of the job. Choose Disable again to enable it.</source>
        <translation>已排除在作业之外。再次选择“禁用”即可启用。</translation>
    </message>
</context>
</TS>
