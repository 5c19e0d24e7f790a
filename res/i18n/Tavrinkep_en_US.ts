<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CameraAlignCapture</name>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="174"/>
        <source>1) Move the position of the control laser head so that it does not appear in the camera view.</source>
        <translation>1) Move the position of the control laser head so that it does not appear in the camera view.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="176"/>
        <source>XY step length(mm)</source>
        <translation>XY step length(mm)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="177"/>
        <source>Speed(mm/s)</source>
        <translation>Speed(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="178"/>
        <source>1) Press the following button to capture the aligned image.</source>
        <translation>1) Press the following button to capture the aligned image.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="179"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="180"/>
        <source>Image capture</source>
        <translation>Image capture</translation>
    </message>
    <message>
        <location filename="../../preview/cameraaligncapture.cpp" line="181"/>
        <source>2) When the captured image clearly shows all four corners, click Next to continue. If the captured image is distorted or incomplete, run the Lens Calibration Wizard.</source>
        <translation>2) When the captured image clearly shows all four corners, click Next to continue. If the captured image is distorted or incomplete, run the Lens Calibration Wizard.</translation>
    </message>
</context>
<context>
    <name>CameraAlignMarker</name>
    <message>
        <location filename="../../preview/cameraalignmarker.cpp" line="78"/>
        <source>Locate the four corner markers by panning and zooming, and click on the center of each marker as precisely as possible. Be sure to mark the corners in numbered order (1, 2, 3, 4). To mark a corner, click the left mouse button and drag the image with the right mouse button. Once you have marked all four corners, click Next to continue.</source>
        <translation>Locate the four corner markers by panning and zooming, and click on the center of each marker as precisely as possible. Be sure to mark the corners in numbered order (1, 2, 3, 4). To mark a corner, click the left mouse button and drag the image with the right mouse button. Once you have marked all four corners, click Next to continue.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignmarker.cpp" line="83"/>
        <source>Click the view canvas marker:</source>
        <translation>Click the view canvas marker:</translation>
    </message>
</context>
<context>
    <name>CameraAlignProduce</name>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="305"/>
        <source>The camera alignment job could not be written: %1</source>
        <translation>The camera alignment job could not be written: %1</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="171"/>
        <source>To align the camera view, we&apos;ll cut out the image below on a piece of paper, cardboard, or a piece of treasure wood. The material should be at least 200 mm (8 inches) square, the size of a regular piece of stationery.</source>
        <translation>To align the camera view, we&apos;ll cut out the image below on a piece of paper, cardboard, or a piece of treasure wood. The material should be at least 200 mm (8 inches) square, the size of a regular piece of stationery.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="176"/>
        <source>1) Put a piece of material at least 200mm*200mm in the center of the work area. Set the material thickness appropriately.</source>
        <translation>1) Put a piece of material at least 200mm*200mm in the center of the work area. Set the material thickness appropriately.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="179"/>
        <source>Material thickness (mm)</source>
        <translation>Material thickness (mm)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="181"/>
        <source>2) Enter the appropriate speed and power system settings to get a more pronounced dark surface mark on the selected material.</source>
        <translation>2) Enter the appropriate speed and power system settings to get a more pronounced dark surface mark on the selected material.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="183"/>
        <source>Fill Speed(mm/s)</source>
        <translation>Fill Speed(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="184"/>
        <source>Fill Power(%)</source>
        <translation>Fill Power(%)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="185"/>
        <source>Line Speed(mm/s)</source>
        <translation>Line Speed(mm/s)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="186"/>
        <source>Line Power(%)</source>
        <translation>Line Power(%)</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="187"/>
        <source>Proportion</source>
        <translation>Proportion</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="188"/>
        <source>Gas-assisted</source>
        <translation>Gas-assisted</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="190"/>
        <source>1) Click the Frame button to make sure the material is positioned correctly.</source>
        <translation>1) Click the Frame button to make sure the material is positioned correctly.</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="191"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="192"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="193"/>
        <source>2) Run the cut, adjusting as needed to get a dark output on the material. When you&apos;re done, click Next to continue</source>
        <translation>2) Run the cut, adjusting as needed to get a dark output on the material. When you&apos;re done, click Next to continue</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="196"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="197"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="240"/>
        <source>The camera alignment target could not be read from %1, so it cannot be framed or cut. Reinstall the program to restore it.</source>
        <translation>The camera alignment target could not be read from %1, so it cannot be framed or cut. Reinstall the program to restore it.</translation>
    </message>
</context>
<context>
    <name>CameraAlignTips</name>
    <message>
        <location filename="../../preview/cameraaligntips.cpp" line="38"/>
        <source>Tips for action</source>
        <translation>Tips for action</translation>
    </message>
</context>
<context>
    <name>CameraStation</name>
    <message>
        <location filename="../../camera/camerastation.cpp" line="223"/>
        <source>Four markers are needed to align the camera; %1 were marked.</source>
        <translation>Four markers are needed to align the camera; %1 were marked.</translation>
    </message>
</context>
<context>
    <name>ClipartWidget</name>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="69"/>
        <source>图形库</source>
        <translation>Clip Art</translation>
    </message>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="73"/>
        <source>The clip-art folder %1 does not exist.</source>
        <translation>The clip-art folder %1 does not exist.</translation>
    </message>
    <message>
        <location filename="../../generators/clipartwidget.cpp" line="76"/>
        <source>The clip-art folder %1 cannot be read.</source>
        <translation>The clip-art folder %1 cannot be read.</translation>
    </message>
</context>
<context>
    <name>CncToolLibrary</name>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="86"/>
        <source>it is not a JSON text (%1 at character %2).</source>
        <translation>it is not a JSON text (%1 at character %2).</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="91"/>
        <source>it holds no list of tools.</source>
        <translation>it holds no list of tools.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="100"/>
        <source>tool %1 has no name.</source>
        <translation>tool %1 has no name.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="105"/>
        <source>the comment of tool %1 is no text.</source>
        <translation>the comment of tool %1 is no text.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="112"/>
        <source>&quot;%1&quot; of tool %2 is not a whole number of zero or more.</source>
        <translation>&quot;%1&quot; of tool %2 is not a whole number of zero or more.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="118"/>
        <source>&quot;%1&quot; of tool %2 is not a number of zero or more.</source>
        <translation>&quot;%1&quot; of tool %2 is not a number of zero or more.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="142"/>
        <source>it could not be opened (%1).</source>
        <translation>it could not be opened (%1).</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="146"/>
        <source>it is larger than a tool file can be (%1 bytes at most).</source>
        <translation>it is larger than a tool file can be (%1 bytes at most).</translation>
    </message>
    <message>
        <source>A tool needs a name.</source>
        <translation>A tool needs a name.</translation>
    </message>
    <message>
        <source>A tool&apos;s diameter is more than 0 mm.</source>
        <translation>A tool&apos;s diameter is more than 0 mm.</translation>
    </message>
    <message>
        <source>A tool&apos;s feed rate and incision rate are more than 0 mm/min.</source>
        <translation>A tool&apos;s feed rate and incision rate are more than 0 mm/min.</translation>
    </message>
    <message>
        <source>it could not be written (%1).</source>
        <translation>it could not be written (%1).</translation>
    </message>
    <message>
        <source>A tool&apos;s number is one from %1 to %2: a tool change names the tool by it.</source>
        <translation>A tool&apos;s number is one from %1 to %2: a tool change names the tool by it.</translation>
    </message>
    <message>
        <source>Tool number %1 is taken by &quot;%2&quot;: a tool change could not tell the two apart.</source>
        <translation>Tool number %1 is taken by &quot;%2&quot;: a tool change could not tell the two apart.</translation>
    </message>
    <message>
        <source>tool %1 has the number %2 of &quot;%3&quot;, another tool.</source>
        <translation>tool %1 has the number %2 of &quot;%3&quot;, another tool.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="83"/>
        <source>tool %1: %2</source>
        <translation>tool %1: %2</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="95"/>
        <source>The tool library file %1 could not be read: %2 It was kept as %3, and the library starts with the default tool.</source>
        <translation>The tool library file %1 could not be read: %2 It was kept as %3, and the library starts with the default tool.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="95"/>
        <source>The tool library file %1 could not be read: %2 It could not be moved aside either; the library starts with the default tool, and what is changed in it is not kept.</source>
        <translation>The tool library file %1 could not be read: %2 It could not be moved aside either; the library starts with the default tool, and what is changed in it is not kept.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="301"/>
        <source>The library&apos;s first tool, %1, stays: it is what every library starts with.</source>
        <translation>The library&apos;s first tool, %1, stays: it is what every library starts with.</translation>
    </message>
    <message>
        <location filename="../../pagekit/cnctoollibrary.cpp" line="303"/>
        <source>The tool %1 cuts the toolpath(s) %2: give them another tool first.</source>
        <translation>The tool %1 cuts the toolpath(s) %2: give them another tool first.</translation>
    </message>
</context>
<context>
    <name>ConnectIPPrivate</name>
    <message>
        <location filename="../../devices/connectip.cpp" line="29"/>
        <source>请输入设备IP地址</source>
        <translation>Please enter the device&apos;s IP address</translation>
    </message>
</context>
<context>
    <name>ConnectUSB</name>
    <message>
        <location filename="../../devices/connectusb.cpp" line="47"/>
        <source>Select Serial Port</source>
        <translation>Select Serial Port</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="49"/>
        <source>Select Device</source>
        <translation>Select Device</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="56"/>
        <source>Or type the port&apos;s path, e.g. /dev/ttyUSB0</source>
        <translation>Or type the port&apos;s path, e.g. /dev/ttyUSB0</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="26"/>
        <location filename="../../devices/connectusb.cpp" line="152"/>
        <location filename="../../devices/dlgconnectdevice.cpp" line="215"/>
        <source>(Choose)</source>
        <translation>(Choose)</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="55"/>
        <source>Reached through its own USB link: no port to type</source>
        <translation>Reached through its own USB link: no port to type</translation>
    </message>
    <message>
        <location filename="../../devices/connectusb.cpp" line="98"/>
        <location filename="../../devices/connectusb.cpp" line="152"/>
        <source>(Auto)</source>
        <translation>(Auto)</translation>
    </message>
</context>
<context>
    <name>ConnectWiFi</name>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="36"/>
        <source>Select Local Network Card</source>
        <translation>Select Local Network Card</translation>
    </message>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="37"/>
        <source>Select Device</source>
        <translation>Select Device</translation>
    </message>
    <message>
        <location filename="../../devices/connectwifi.cpp" line="82"/>
        <location filename="../../devices/connectwifi.cpp" line="112"/>
        <source>(Auto)</source>
        <translation>(Auto)</translation>
    </message>
</context>
<context>
    <name>CreationBoxFields</name>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="71"/>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="72"/>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="73"/>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="74"/>
        <source>凹槽大小</source>
        <translation>Groove Size</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="75"/>
        <source>厚度</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <location filename="../../generators/creationboxfields.cpp" line="76"/>
        <source>激光补偿</source>
        <translation>Kerf</translation>
    </message>
</context>
<context>
    <name>CreationGear</name>
    <message>
        <location filename="../../generators/creationgear.cpp" line="63"/>
        <source>齿轮属性</source>
        <translation>Gear Properties</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="65"/>
        <source>旋转角度</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="65"/>
        <source>齿数</source>
        <translation>Teeth</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="66"/>
        <source>模数</source>
        <translation>Module</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="66"/>
        <source>压力角</source>
        <translation>Pressure Angle</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="67"/>
        <source>齿顶高</source>
        <translation>Addendum</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="67"/>
        <source>齿根高</source>
        <translation>Dedendum</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="68"/>
        <source>齿顶线段数</source>
        <translation>Tip Segments</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="68"/>
        <source>齿根线段数</source>
        <translation>Root Segments</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="72"/>
        <source>绘制所有齿</source>
        <translation>All teeth</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="72"/>
        <source>绘制对称面</source>
        <translation>Symmetric face</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="73"/>
        <source>绘制齿顶圆</source>
        <translation>Tip circle</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="73"/>
        <source>绘制节圆</source>
        <translation>Pitch circle</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="74"/>
        <source>绘制基圆</source>
        <translation>Base circle</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="74"/>
        <source>绘制根圆</source>
        <translation>Root circle</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="75"/>
        <source>绘制压力线</source>
        <translation>Pressure line</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="75"/>
        <source>绘制压力限制</source>
        <translation>Pressure limits</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="76"/>
        <source>计算干涉</source>
        <translation>Calculate interference</translation>
    </message>
    <message>
        <location filename="../../generators/creationgear.cpp" line="79"/>
        <source>干涉线段数</source>
        <translation>Interference Segments</translation>
    </message>
</context>
<context>
    <name>CreationRectangleBox</name>
    <message>
        <location filename="../../generators/creationrectanglebox.cpp" line="29"/>
        <source>盒子属性</source>
        <translation>Box Properties</translation>
    </message>
</context>
<context>
    <name>CreationRoundBox</name>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="62"/>
        <source>盒子属性</source>
        <translation>Box Properties</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="64"/>
        <source>圆角</source>
        <translation>Corner Radius</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="65"/>
        <source>横向间距</source>
        <translation>Hinge Spacing X</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="66"/>
        <source>纵向间距</source>
        <translation>Hinge Spacing Y</translation>
    </message>
    <message>
        <location filename="../../generators/creationroundbox.cpp" line="67"/>
        <source>纵向数量</source>
        <translation>Hinge Rows</translation>
    </message>
</context>
<context>
    <name>DesignWidget</name>
    <message>
        <location filename="../../design/designwidget.cpp" line="270"/>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="271"/>
        <source>左对齐</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="272"/>
        <source>水平居中</source>
        <translation>Align Center</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="273"/>
        <source>右对齐</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="274"/>
        <source>顶部对齐</source>
        <translation>Align Top</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="275"/>
        <source>垂直对齐</source>
        <translation>Align Middle</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="276"/>
        <source>底部对齐</source>
        <translation>Align Bottom</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="277"/>
        <source>水平分布</source>
        <translation>Distribute Horizontally</translation>
    </message>
    <message>
        <location filename="../../design/designwidget.cpp" line="278"/>
        <source>垂直分布</source>
        <translation>Distribute Vertically</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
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
        <translation>it is missing.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="43"/>
        <source>it must be a number of millimetres above 0 and at most %1.</source>
        <translation>it must be a number of millimetres above 0 and at most %1.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="76"/>
        <source>it must be a list holding at least one device.</source>
        <translation>it must be a list holding at least one device.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="92"/>
        <source>&quot;%1&quot; is no control type (GRBL, Veltra, Orrel or Laser).</source>
        <translation>&quot;%1&quot; is no control type (GRBL, Veltra, Orrel or Laser).</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="99"/>
        <source>it must be 0, 1, 2 or 3.</source>
        <translation>it must be 0, 1, 2 or 3.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="299"/>
        <source>%1 is no device profile: the name must end in .tkdev, .lbdev or .vcdev.</source>
        <translation>%1 is no device profile: the name must end in .tkdev, .lbdev or .vcdev.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="303"/>
        <source>The device profile %1 could not be opened: %2</source>
        <translation>The device profile %1 could not be opened: %2</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="307"/>
        <source>The device profile %1 was not imported: it is no readable JSON object.</source>
        <translation>The device profile %1 was not imported: it is no readable JSON object.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="311"/>
        <source>The device profile %1 was not imported: &quot;%2&quot;: %3</source>
        <translation>The device profile %1 was not imported: &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="320"/>
        <source>%1 was not written: a device profile&apos;s name ends in .tkdev.</source>
        <translation>%1 was not written: a device profile&apos;s name ends in .tkdev.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="326"/>
        <source>%1 was not written: out of memory.</source>
        <translation>%1 was not written: out of memory.</translation>
    </message>
    <message>
        <location filename="../../devices/deviceprofile.cpp" line="330"/>
        <source>%1 was not written: %2</source>
        <translation>%1 was not written: %2</translation>
    </message>
</context>
<context>
    <name>DitherSample</name>
    <message>
        <location filename="../../laser/dithersample.cpp" line="85"/>
        <source>Dither Sample</source>
        <translation>Dither Sample</translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="88"/>
        <source>激光设备控制软件，支持雕刻/切割/打标全流程，高效精准，轻松上手。</source>
        <translation>Laser machine control software for the whole engraving, cutting and marking workflow: efficient, precise and easy to learn.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="89"/>
        <source>软件使用中如有问题，欢迎邮件反馈：</source>
        <translation>Questions while using the software? Write to us:</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="90"/>
        <source>感谢您的支持！</source>
        <translation>Thank you for your support!</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="91"/>
        <source>法律声明</source>
        <translation>Legal notice</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="92"/>
        <source>TavrinKep is made by the TavrinKep team. All rights reserved.</source>
        <translation>TavrinKep is made by the TavrinKep team. All rights reserved.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgabout.cpp" line="119"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>DlgAlertDialog</name>
    <message>
        <location filename="../../app/dlgalertdialog.cpp" line="132"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/dlgalertdialog.cpp" line="133"/>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgArray</name>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="81"/>
        <source>矩形阵列</source>
        <translation>Rectangular Array</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="82"/>
        <source>水平方向</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="83"/>
        <source>X行</source>
        <translation>X Count</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="84"/>
        <source>垂直方向</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="85"/>
        <source>Y行</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="87"/>
        <source>间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="88"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarray.cpp" line="89"/>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgArrayCircular</name>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="96"/>
        <source>环形阵列</source>
        <translation>Circular Array</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="97"/>
        <source>开始角度</source>
        <translation>Start Angle</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="98"/>
        <source>结束角度</source>
        <translation>End Angle</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="99"/>
        <source>步距</source>
        <translation>Step Angle</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="100"/>
        <source>副本</source>
        <translation>Copies</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="101"/>
        <source>中心点X</source>
        <translation>Center X</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="102"/>
        <source>中心点Y</source>
        <translation>Center Y</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="103"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../generators/dlgarraycircular.cpp" line="104"/>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgBarcode</name>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="84"/>
        <source>Point of Sale</source>
        <translation>Point of Sale</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="85"/>
        <source>Supply Chain</source>
        <translation>Supply Chain</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="88"/>
        <source>Two-dimensional symbols</source>
        <translation>Two-dimensional symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="91"/>
        <source>One-dimensional symbols</source>
        <translation>One-dimensional symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="93"/>
        <source>GS1 DataBar family</source>
        <translation>GS1 DataBar family</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="97"/>
        <source>Postal symbols</source>
        <translation>Postal symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="101"/>
        <source>Pharmaceutical symbols</source>
        <translation>Pharmaceutical symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="105"/>
        <source>Less-used symbols</source>
        <translation>Less-used symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcodecatalogue.cpp" line="109"/>
        <source>GS1 Composite symbols</source>
        <translation>GS1 Composite symbols</translation>
    </message>
    <message>
        <location filename="../../generators/barcoderenderthread.cpp" line="104"/>
        <source>Barcode incomplete</source>
        <translation>Barcode incomplete</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="32"/>
        <source>Ghostscript (gs) was not found: install it to see barcodes.</source>
        <translation>Ghostscript (gs) was not found: install it to see barcodes.</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="52"/>
        <source>Ghostscript could not be started (%1): %2</source>
        <translation>Ghostscript could not be started (%1): %2</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="67"/>
        <source>Ghostscript ended abnormally.</source>
        <translation>Ghostscript ended abnormally.</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="62"/>
        <source>Ghostscript took longer than %1 s and was stopped.</source>
        <translation>Ghostscript took longer than %1 s and was stopped.</translation>
    </message>
    <message>
        <location filename="../../generators/ghostscript.cpp" line="58"/>
        <source>Ghostscript was stopped.</source>
        <translation>Ghostscript was stopped.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="592"/>
        <source>Open a project to place the barcode in.</source>
        <translation>Open a project to place the barcode in.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="412"/>
        <source>Select Type</source>
        <translation>Select Type</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="301"/>
        <source>Select a barcode family</source>
        <translation>Select a barcode family</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="303"/>
        <location filename="../../generators/dlgbarcode.cpp" line="396"/>
        <source>Select a barcode format</source>
        <translation>Select a barcode format</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="614"/>
        <source>The barcode could not be placed in the drawing.</source>
        <translation>The barcode could not be placed in the drawing.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="296"/>
        <source>The barcode encoders (%1) could not be read.</source>
        <translation>The barcode encoders (%1) could not be read.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="595"/>
        <source>The barcode is empty.</source>
        <translation>The barcode is empty.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="610"/>
        <source>The barcode picture could not be written to %1: %2</source>
        <translation>The barcode picture could not be written to %1: %2</translation>
    </message>
    <message>
        <location filename="../../generators/barcoderenderthread.cpp" line="85"/>
        <source>The barcode program could not be written to %1: %2</source>
        <translation>The barcode program could not be written to %1: %2</translation>
    </message>
</context>
<context>
    <name>DlgBarcodePrivate</name>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="270"/>
        <source>&amp;Background</source>
        <translation>&amp;Background</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="242"/>
        <source>&amp;Barcode:</source>
        <translation>&amp;Barcode:</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="244"/>
        <source>&amp;Contents:</source>
        <translation>&amp;Contents:</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="272"/>
        <source>&amp;Lines</source>
        <translation>&amp;Lines</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="274"/>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="263"/>
        <source>^NNN as ASCII</source>
        <translation>^NNN as ASCII</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="257"/>
        <source>Add checksum</source>
        <translation>Add checksum</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="249"/>
        <source>Advanced options for the barcode</source>
        <translation>Advanced options for the barcode</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="271"/>
        <source>Background color - under the code lines</source>
        <translation>Background color - under the code lines</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="241"/>
        <source>Barcode Family:</source>
        <translation>Barcode Family:</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="273"/>
        <source>Color of the lines in barcode</source>
        <translation>Color of the lines in barcode</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="275"/>
        <source>Color of the text and numbers</source>
        <translation>Color of the text and numbers</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="269"/>
        <source>Colors</source>
        <translation>Colors</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="260"/>
        <source>Display checksum</source>
        <translation>Display checksum</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="256"/>
        <source>Draw arrows to be sure of space next the code</source>
        <translation>Draw arrows to be sure of space next the code</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="268"/>
        <source>Error correction level</source>
        <translation>Error correction level</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="267"/>
        <source>Error correction level:</source>
        <translation>Error correction level:</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="259"/>
        <source>Generate and include a checksum in barcode</source>
        <translation>Generate and include a checksum in barcode</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="254"/>
        <source>Guard whitespace</source>
        <translation>Guard whitespace</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="253"/>
        <source>If checked, there will be numbers in the barcode too</source>
        <translation>If checked, there will be numbers in the barcode too</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="262"/>
        <source>Include the checksum digit in the barcode text</source>
        <translation>Include the checksum digit in the barcode text</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="238"/>
        <source>Insert Barcode</source>
        <translation>Insert Barcode</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="250"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="248"/>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="264"/>
        <source>Parse specials</source>
        <translation>Parse specials</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="246"/>
        <source>Reset the barcode samples</source>
        <translation>Reset the barcode samples</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="243"/>
        <source>Select one of the available barcode types here</source>
        <translation>Select one of the available barcode types here</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="251"/>
        <source>Show readable text</source>
        <translation>Show readable text</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="245"/>
        <source>The contents encoded in the barcode</source>
        <translation>The contents encoded in the barcode</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="240"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="266"/>
        <source>Version of the symbol</source>
        <translation>Version of the symbol</translation>
    </message>
    <message>
        <location filename="../../generators/dlgbarcode.cpp" line="265"/>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
</context>
<context>
    <name>DlgCameraAlign</name>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="74"/>
        <source>Camera Align</source>
        <translation>Camera Align</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="75"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="76"/>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcameraalign.cpp" line="77"/>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>DlgCameraSettings</name>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="50"/>
        <location filename="../../preview/dlgcamerasettings.cpp" line="164"/>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="92"/>
        <source>Camera settings</source>
        <translation>Camera settings</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="93"/>
        <source>Please select your camera from the list below</source>
        <translation>Please select your camera from the list below</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="94"/>
        <source>Background opacity</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="95"/>
        <source>Camera alignment</source>
        <translation>Camera alignment</translation>
    </message>
    <message>
        <location filename="../../preview/dlgcamerasettings.cpp" line="96"/>
        <source>Import parameters</source>
        <translation>Import parameters</translation>
    </message>
</context>
<context>
    <name>DlgChangeToolPrivate</name>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="53"/>
        <source>Which one needs to be changed?</source>
        <translation>Which one needs to be changed?</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="54"/>
        <source>CNC</source>
        <translation>CNC</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="55"/>
        <source>Laser</source>
        <translation>Laser</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="56"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="57"/>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <location filename="../../cnc/dlgchangetool.cpp" line="58"/>
        <source>Change Tool</source>
        <translation>Change Tool</translation>
    </message>
</context>
<context>
    <name>DlgChatGPT</name>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="706"/>
        <source>Raster files (*.png *.jpg *.jpeg)</source>
        <translation>Raster files (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="345"/>
        <source>内容由AI生成,无法确保真实准确，并请遵循平台《用户协议》及国家网络信息安全相关规定</source>
        <translation>Content is made by AI and may be neither true nor accurate. Please follow the platform&apos;s User Agreement and the national rules on network and information security.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="343"/>
        <source>切换API</source>
        <translation>Switch API</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="341"/>
        <source>反向提示词</source>
        <translation>Negative prompt</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="337"/>
        <source>图片数量</source>
        <translation>Number of images</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="342"/>
        <source>导入参考图片</source>
        <translation>Import reference picture</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="340"/>
        <source>指导量表</source>
        <translation>Guidance scale</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="339"/>
        <source>推理步骤</source>
        <translation>Inference steps</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="346"/>
        <source>文本一</source>
        <translation>Example 1</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="348"/>
        <source>文本三</source>
        <translation>Example 3</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="347"/>
        <source>文本二</source>
        <translation>Example 2</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="131"/>
        <source>文件无拓展名</source>
        <translation>The file name has no extension: </translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="334"/>
        <source>文生图</source>
        <translation>Text to Image</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="122"/>
        <source>无法打开文件</source>
        <translation>Cannot open the file </translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="579"/>
        <location filename="../../generators/dlgchatgpt.cpp" line="596"/>
        <location filename="../../generators/dlgchatgpt.cpp" line="669"/>
        <source>服务器繁忙，请稍后重试或更换API后重试。</source>
        <translation>The server is busy. Please try again later or switch the API.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="706"/>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="336"/>
        <source>比例</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="335"/>
        <source>模型</source>
        <translation>Model</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="338"/>
        <source>种子</source>
        <translation>Seed</translation>
    </message>
    <message>
        <location filename="../../generators/imagegenrequest.cpp" line="126"/>
        <source>读取文件失败</source>
        <translation>Cannot read the file </translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="349"/>
        <source>请输入 prompt</source>
        <translation>Enter a prompt</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="516"/>
        <source>The image service is not set up. Open the settings file &quot;%1&quot; in the folder %2 and put the service&apos;s address (https://…) under &quot;ImageServiceUrl&quot; and its key under &quot;ImageServiceKey&quot;, then send again.</source>
        <translation>The image service is not set up. Open the settings file &quot;%1&quot; in the folder %2 and put the service&apos;s address (https://…) under &quot;ImageServiceUrl&quot; and its key under &quot;ImageServiceKey&quot;, then send again.</translation>
    </message>
    <message>
        <location filename="../../generators/dlgchatgpt.cpp" line="514"/>
        <source>the program&apos;s settings folder</source>
        <translation>the program&apos;s settings folder</translation>
    </message>
    <message>
        <source>The image service could not be reached: %1</source>
        <translation>The image service could not be reached: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>it is larger than %1 MB</translation>
    </message>
    <message>
        <source>its address is not an https address</source>
        <translation>its address is not an https address</translation>
    </message>
    <message>
        <source>what arrived is not a picture</source>
        <translation>what arrived is not a picture</translation>
    </message>
    <message>
        <source>The image service refused the request: %1</source>
        <translation>The image service refused the request: %1</translation>
    </message>
    <message>
        <source>The image service answered without naming any picture. Please send again.</source>
        <translation>The image service answered without naming any picture. Please send again.</translation>
    </message>
    <message>
        <source>Picture %1 could not be downloaded: %2</source>
        <translation>Picture %1 could not be downloaded: %2</translation>
    </message>
    <message>
        <source>it could not be written to the folder %1</source>
        <translation>it could not be written to the folder %1</translation>
    </message>
</context>
<context>
    <name>DlgConnectDevice</name>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="107"/>
        <source>Unknown device?</source>
        <translation>Unknown device?</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="108"/>
        <source>Create manually</source>
        <translation>Create manually</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="109"/>
        <source>Find device</source>
        <translation>Find device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="110"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="112"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconnectdevice.cpp" line="113"/>
        <source>Device Connect</source>
        <translation>Device Connect</translation>
    </message>
</context>
<context>
    <name>DlgConsole</name>
    <message>
        <location filename="../../devices/dlgconsole.cpp" line="85"/>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <location filename="../../devices/dlgconsole.cpp" line="87"/>
        <source>Macro %1</source>
        <translation>Macro %1</translation>
    </message>
</context>
<context>
    <name>DlgContour</name>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="32"/>
        <source>Select Tool</source>
        <translation>Select Tool</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="33"/>
        <source>Select Features</source>
        <translation>Select Features</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="34"/>
        <source>Current Selection</source>
        <translation>Current Selection</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="35"/>
        <source>Select by Layer</source>
        <translation>Select by Layer</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="36"/>
        <source>Cutting Depth</source>
        <translation>Cutting Depth</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="37"/>
        <source>Start Depth(S)</source>
        <translation>Start Depth(S)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="38"/>
        <source>Max Depth(D)</source>
        <translation>Max Depth(D)</translation>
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
        <translation>Stock Top</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="41"/>
        <source>Stock Bottom</source>
        <translation>Stock Bottom</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="42"/>
        <source>Toolpath Settings</source>
        <translation>Toolpath Settings</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="43"/>
        <source>Path Name</source>
        <translation>Path Name</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="44"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="45"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="146"/>
        <source>Tabs</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="147"/>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="148"/>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="149"/>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="154"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="155"/>
        <location filename="../../pagekit/dlgcontour.cpp" line="252"/>
        <source>Contour Toolpath</source>
        <translation>Contour Toolpath</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="152"/>
        <source>Tabs as high as the cut: the outline stays uncut over them.</source>
        <translation>Tabs as high as the cut: the outline stays uncut over them.</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgcontour.cpp" line="40"/>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>Edit Contour Toolpath</source>
        <translation>Edit Contour Toolpath</translation>
    </message>
</context>
<context>
    <name>DlgCreateDevice</name>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="149"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="189"/>
        <source>Modify Device</source>
        <translation>Modify Device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="150"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="190"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="69"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="183"/>
        <source>Choose the laser or controller of the device</source>
        <translation>Choose the laser or controller of the device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="86"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="184"/>
        <source>Device name</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="93"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="185"/>
        <source>Set the work area</source>
        <translation>Set the work area</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="115"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="186"/>
        <source>Set the work origin</source>
        <translation>Set the work origin</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="128"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="187"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="132"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="190"/>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="141"/>
        <location filename="../../devices/dlgcreatedevice.cpp" line="189"/>
        <source>Create Device</source>
        <translation>Create Device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="48"/>
        <source>Laser</source>
        <translation>Laser</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedevice.cpp" line="48"/>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>DlgCreateDeviceAbstract</name>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="81"/>
        <source>That&apos;s it - you&apos;re done. Here&apos;s a summary:</source>
        <translation>That&apos;s it - you&apos;re done. Here&apos;s a summary:</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="82"/>
        <source>Laser or controller</source>
        <translation>Laser or controller</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="83"/>
        <source>Origin</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="84"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="85"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="88"/>
        <source>Rear Right</source>
        <translation>Rear Right</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="91"/>
        <source>Front Left</source>
        <translation>Front Left</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="94"/>
        <source>Front Right</source>
        <translation>Front Right</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="97"/>
        <source>Rear Left</source>
        <translation>Rear Left</translation>
    </message>
    <message>
        <location filename="../../devices/dlgcreatedeviceabstract.cpp" line="72"/>
        <source>Device Summary</source>
        <translation>Device Summary</translation>
    </message>
</context>
<context>
    <name>DlgCreation</name>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="102"/>
        <source>一键造物</source>
        <translation>One-click Creation</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="105"/>
        <source>直角盒子</source>
        <translation>Square Box</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="106"/>
        <source>圆角盒子</source>
        <translation>Rounded Box</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="107"/>
        <source>齿轮</source>
        <translation>Gear</translation>
    </message>
    <message>
        <location filename="../../generators/dlgcreation.cpp" line="110"/>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgCutSettings</name>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="65"/>
        <source>图层参数</source>
        <translation>Layer Settings</translation>
    </message>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="66"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../laser/dlgcutsettings.cpp" line="67"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgDeleteLayer</name>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="77"/>
        <location filename="../../laser/dlgdeletelayer.cpp" line="81"/>
        <source>确认删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="78"/>
        <source>确认删除图层 %1</source>
        <translation>Delete layer %1?</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="79"/>
        <source>该图层对应的图元将被删除，已修改的图层参数将被保存到缓存中。</source>
        <translation>The objects on this layer will be deleted; the changed layer settings are kept.</translation>
    </message>
    <message>
        <location filename="../../laser/dlgdeletelayer.cpp" line="80"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgDeviceManage</name>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="109"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="209"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="272"/>
        <source>Device Manage</source>
        <translation>Device Manage</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="110"/>
        <source>Device list</source>
        <translation>Device list</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="111"/>
        <source>Select Preset Laser</source>
        <translation>Select Preset Laser</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="112"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="113"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="114"/>
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="115"/>
        <location filename="../../devices/dlgdevicemanage.cpp" line="279"/>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="274"/>
        <source>Remove device</source>
        <translation>Remove device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="277"/>
        <source>Remove %1 from the device list?</source>
        <translation>Remove %1 from the device list?</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="276"/>
        <source>Remove %1 from the device list? It is connected and will be disconnected first.</source>
        <translation>Remove %1 from the device list? It is connected and will be disconnected first.</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="278"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="116"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="117"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="221"/>
        <source>Device list not saved</source>
        <translation>Device list not saved</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="222"/>
        <source>The device list could not be written to %1; the file there is unchanged.</source>
        <translation>The device list could not be written to %1; the file there is unchanged.</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="318"/>
        <source>Device profile not imported</source>
        <translation>Device profile not imported</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="337"/>
        <source>Device profile not exported</source>
        <translation>Device profile not exported</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="345"/>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="356"/>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="37"/>
        <source>TavrinKep Device Profile(*.tkdev)</source>
        <translation>TavrinKep Device Profile(*.tkdev)</translation>
    </message>
    <message>
        <location filename="../../devices/dlgdevicemanage.cpp" line="39"/>
        <source>All Supported(*.tkdev *.lbdev *.vcdev);;TavrinKep Device Profile(*.tkdev);;Laser Device Profile(*.lbdev);;Brindle Device Profile (*.vcdev)</source>
        <translation>All Supported(*.tkdev *.lbdev *.vcdev);;TavrinKep Device Profile(*.tkdev);;Laser Device Profile(*.lbdev);;Brindle Device Profile (*.vcdev)</translation>
    </message>
</context>
<context>
    <name>DlgDeviceMove</name>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="95"/>
        <source>Produce Preview</source>
        <translation>Produce Preview</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="96"/>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="97"/>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="99"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="100"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="101"/>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="102"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="103"/>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="104"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="105"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="106"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="107"/>
        <source>Save GCode</source>
        <translation>Save GCode</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="108"/>
        <source>Active Laser</source>
        <translation>Active Laser</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="109"/>
        <source>Starting Form</source>
        <translation>Start From</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="110"/>
        <source>Current Position</source>
        <translation>Current Position</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="111"/>
        <source>User Origin</source>
        <translation>User Origin</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="112"/>
        <source>Absolute Position</source>
        <translation>Absolute Position</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="113"/>
        <source>Job Origin</source>
        <translation>Job Origin</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="114"/>
        <source>Send File</source>
        <translation>Send File</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="116"/>
        <source>Sent|Total Lines</source>
        <translation>Sent|Total Lines</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="117"/>
        <source>Elapsed</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="118"/>
        <source>Estimated</source>
        <translation>Estimated</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="119"/>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="120"/>
        <source>Job finished in %1</source>
        <translation>Job finished in %1</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="115"/>
        <source>Writing the job</source>
        <translation>Writing the job</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="121"/>
        <source>The job was not started.</source>
        <translation>The job was not started.</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="98"/>
        <source>Laser</source>
        <translation>Laser</translation>
    </message>
</context>
<context>
    <name>DlgDeviceSettings</name>
    <message>
        <location filename="../../devices/dlgdevicesettings.cpp" line="71"/>
        <source>Device Settings</source>
        <translation>Device Settings</translation>
    </message>
</context>
<context>
    <name>DlgEmbossVisualizer</name>
    <message>
        <location filename="../../preview/dlgembossvisualizer.cpp" line="27"/>
        <source>Emboss Visualizer</source>
        <translation>Emboss Visualizer</translation>
    </message>
</context>
<context>
    <name>DlgFileTransfer</name>
    <message>
        <location filename="../../devices/dlgfiletransfer.cpp" line="79"/>
        <source>File Transfer</source>
        <translation>File Transfer</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfer.cpp" line="80"/>
        <source>Sending file to device</source>
        <translation>Sending file to device</translation>
    </message>
</context>
<context>
    <name>DlgFileTransferCompleted</name>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="113"/>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="114"/>
        <source>Send file completed</source>
        <translation>Send file completed</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="116"/>
        <source>After sending, you need to wait for the indicator light to change from blue to rainbow color before proceeding with the processing operation.</source>
        <translation>After sending, you need to wait for the indicator light to change from blue to rainbow color before proceeding with the processing operation.</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="118"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgfiletransfercompleted.cpp" line="119"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DlgGCodeCenteringPrivate</name>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="72"/>
        <source>Mark X-</source>
        <translation>Mark X-</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="73"/>
        <source>Mark X+</source>
        <translation>Mark X+</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="74"/>
        <source>Mark Y-</source>
        <translation>Mark Y-</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="75"/>
        <source>Mark Y+</source>
        <translation>Mark Y+</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="76"/>
        <source>Move to XY midpoint (Z max)</source>
        <translation>Move to XY midpoint (Z max)</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodecentering.cpp" line="77"/>
        <source>Set origin by centering</source>
        <translation>Set origin by centering</translation>
    </message>
</context>
<context>
    <name>DlgGCodeProduceSettings</name>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="210"/>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="211"/>
        <source>Spindle</source>
        <translation>Spindle</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="212"/>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="213"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="214"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="215"/>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="216"/>
        <source>ZeroXY0</source>
        <translation>ZeroXY0</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="217"/>
        <source>ZeroZ0</source>
        <translation>ZeroZ0</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="218"/>
        <source>Change Tool</source>
        <translation>Change Tool</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="219"/>
        <source>Fast Move</source>
        <translation>Fast Move</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="220"/>
        <source>Change Material Pos</source>
        <translation>Change Material Pos</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="221"/>
        <source>Change Tool Pos</source>
        <translation>Change Tool Pos</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="222"/>
        <source>Last Origin</source>
        <translation>Last Origin</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="223"/>
        <source>3D Probe</source>
        <translation>3D Probe</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="224"/>
        <source>Probe</source>
        <translation>Probe</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="225"/>
        <source>Centering</source>
        <translation>Centering</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="226"/>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodeproducesettings.cpp" line="227"/>
        <source>Produce Settings</source>
        <translation>Produce Settings</translation>
    </message>
</context>
<context>
    <name>DlgGCodeTable</name>
    <message>
        <location filename="../../pagekit/dlggcodetable.cpp" line="37"/>
        <source>GCode Table</source>
        <translation>GCode Table</translation>
    </message>
</context>
<context>
    <name>DlgGCodeVisualizer</name>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="64"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="65"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="34"/>
        <source>Can&apos;t open file:
</source>
        <translation>Can&apos;t open file:
</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="35"/>
        <source>Opening file...</source>
        <translation>Opening file...</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="36"/>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="48"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="49"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="50"/>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="51"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="52"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="54"/>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="55"/>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="53"/>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="42"/>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="41"/>
        <source>GCode</source>
        <translation>GCode</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="46"/>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="59"/>
        <source>Send File</source>
        <translation>Send File</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="40"/>
        <source>GCode Visualizer</source>
        <translation>GCode Visualizer</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="43"/>
        <source>Visualizer</source>
        <translation>Visualizer</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="44"/>
        <source>Overriding</source>
        <translation>Overriding</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="45"/>
        <source>Spindle/Laser</source>
        <translation>Spindle/Laser</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="47"/>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="56"/>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="57"/>
        <source>Produce Settings</source>
        <translation>Produce Settings</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="58"/>
        <source>Layer Settings</source>
        <translation>Layer Settings</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="60"/>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="61"/>
        <source>Sent|Total Lines</source>
        <translation>Sent|Total Lines</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="62"/>
        <source>Elapsed</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <location filename="../../cnc/dlggcodevisualizer.cpp" line="63"/>
        <source>Estimated</source>
        <translation>Estimated</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="36"/>
        <source>Open failed</source>
        <translation>Open failed</translation>
    </message>
</context>
<context>
    <name>DlgImageTrace</name>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="155"/>
        <source>图像矢量化</source>
        <translation>Image Trace</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="156"/>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="157"/>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="158"/>
        <source>降噪</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="159"/>
        <source>阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="160"/>
        <source>忽略小于</source>
        <translation>Ignore below</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="161"/>
        <source>平滑度</source>
        <translation>Smoothness</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="162"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../generators/dlgimagetrace.cpp" line="163"/>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgMaterialAppend</name>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="349"/>
        <source>添加新耗材</source>
        <translation>Add Material</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="350"/>
        <source>耗材类型</source>
        <translation>Material Type</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="351"/>
        <source>椴木胶合板</source>
        <translation>Basswood Plywood</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="352"/>
        <source>耗材厚度</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="353"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="354"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgMaterialLibrary</name>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="170"/>
        <source>编辑耗材参数库</source>
        <translation>Material Library</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="171"/>
        <source>耗材</source>
        <translation>Materials</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="172"/>
        <source>参数设置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="175"/>
        <source>线条雕刻</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="176"/>
        <source>填充雕刻</source>
        <translation>Fill</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="177"/>
        <source>图片雕刻</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="181"/>
        <source>锁定参数</source>
        <translation>Lock Parameters</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="182"/>
        <source>恢复初始参数</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="183"/>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="184"/>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="185"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="186"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="241"/>
        <source>StandardMaterials.psh was not found among the program&apos;s data files.</source>
        <translation>StandardMaterials.psh was not found among the program&apos;s data files.</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="273"/>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <location filename="../../laser/dlgmateriallibrary.cpp" line="274"/>
        <source>Not stored, another record has the same identifier: %1</source>
        <translation>Not stored, another record has the same identifier: %1</translation>
    </message>
</context>
<context>
    <name>DlgOffset</name>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="95"/>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="96"/>
        <source>Offset Distance</source>
        <translation>Offset Distance</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="97"/>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="98"/>
        <source>Outward</source>
        <translation>Outward</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="99"/>
        <source>Inward</source>
        <translation>Inward</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="100"/>
        <source>Corner Style</source>
        <translation>Corner Style</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="101"/>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="102"/>
        <source>Bevel</source>
        <translation>Bevel</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="103"/>
        <source>Round</source>
        <translation>Round</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="104"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../generators/dlgoffset.cpp" line="105"/>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgPocket</name>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="24"/>
        <source>Select Tool</source>
        <translation>Select Tool</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="25"/>
        <source>Select Features</source>
        <translation>Select Features</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="26"/>
        <source>Current Selection</source>
        <translation>Current Selection</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="27"/>
        <source>Select by Layer</source>
        <translation>Select by Layer</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="28"/>
        <source>Cutting Depth</source>
        <translation>Cutting Depth</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="29"/>
        <source>Start Depth(S)</source>
        <translation>Start Depth(S)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="30"/>
        <source>Max Depth(D)</source>
        <translation>Max Depth(D)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="31"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="34"/>
        <source>Toolpath Settings</source>
        <translation>Toolpath Settings</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="35"/>
        <source>Path Name</source>
        <translation>Path Name</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="36"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="86"/>
        <source>Scan Angle</source>
        <translation>Scan Angle</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="87"/>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="88"/>
        <location filename="../../pagekit/dlgpocket.cpp" line="89"/>
        <source>Pocket Toolpath</source>
        <translation>Pocket Toolpath</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgpocket.cpp" line="32"/>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>Edit Pocket Toolpath</source>
        <translation>Edit Pocket Toolpath</translation>
    </message>
    <message>
        <source>Stock Top</source>
        <translation>Stock Top</translation>
    </message>
    <message>
        <source>Stock Bottom</source>
        <translation>Stock Bottom</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DlgPreferences</name>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="116"/>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="117"/>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="118"/>
        <source>Canvas Unit</source>
        <translation>Canvas Unit</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="119"/>
        <source>CNC Feed Unit</source>
        <translation>CNC Feed Unit</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="120"/>
        <source>Laser Feed Unit</source>
        <translation>Laser Feed Unit</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="121"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="122"/>
        <source>inch</source>
        <translation>inch</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../shell/dlgpreferences.cpp" line="128"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DlgPreview</name>
    <message>
        <location filename="../../preview/dlgpreview.cpp" line="57"/>
        <source>预计加工时间</source>
        <translation>Estimated time</translation>
    </message>
    <message>
        <location filename="../../preview/dlgpreview.cpp" line="58"/>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>DlgPreview3D</name>
    <message>
        <location filename="../../preview/dlgpreview3d.cpp" line="21"/>
        <source>3D预览</source>
        <translation>3D Preview</translation>
    </message>
</context>
<context>
    <name>DlgProduceSettings</name>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="71"/>
        <source>加工设置</source>
        <translation>Layer Settings</translation>
    </message>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="72"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../laser/dlgproducesettings.cpp" line="73"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgRotationAxisSettings</name>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="141"/>
        <source>旋转设置</source>
        <translation>Rotary Setup</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="142"/>
        <source>启用旋转</source>
        <translation>Enable Rotary</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="143"/>
        <source>旋转轴型号</source>
        <translation>Rotary Model</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="144"/>
        <source>旋转轴模式</source>
        <translation>Rotary Type</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="145"/>
        <source>卡盘式</source>
        <translation>Chuck</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="146"/>
        <source>滚轴式</source>
        <translation>Roller</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="147"/>
        <source>工作直径（mm）</source>
        <translation>Object Diameter (mm)</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="148"/>
        <source>设计图案的最长边应小于加工对象的周长</source>
        <translation>The longest side of the design must be shorter than the circumference of the object.</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="149"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../laser/dlgrotationaxissettings.cpp" line="150"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgSelectPresetDevice</name>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="56"/>
        <source>Select Preset Device</source>
        <translation>Select Preset Device</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="57"/>
        <source>Preset Device List</source>
        <translation>Preset Device List</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="58"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../devices/dlgselectpresetdevice.cpp" line="59"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DlgStockSetup</name>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="35"/>
        <source>A4 Paper</source>
        <translation>A4 Paper</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="36"/>
        <source>Abs Plastic Board</source>
        <translation>Abs Plastic Board</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="37"/>
        <source>Alumina Sheets</source>
        <translation>Alumina Sheets</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="38"/>
        <source>Aluminum Plate</source>
        <translation>Aluminum Plate</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="39"/>
        <source>Bamboo Tube</source>
        <translation>Bamboo Tube</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="40"/>
        <source>Basswood Board</source>
        <translation>Basswood Board</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="41"/>
        <source>Black Acrylic</source>
        <translation>Black Acrylic</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="42"/>
        <source>Brass</source>
        <translation>Brass</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="43"/>
        <source>Cardboard</source>
        <translation>Cardboard</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="44"/>
        <source>Copper</source>
        <translation>Copper</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="45"/>
        <source>Cork Mat</source>
        <translation>Cork Mat</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="46"/>
        <source>Corrugated Cardboard</source>
        <translation>Corrugated Cardboard</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="47"/>
        <source>Cupronickel</source>
        <translation>Cupronickel</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="48"/>
        <source>Decorative Plastic Balls</source>
        <translation>Decorative Plastic Balls</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="49"/>
        <source>Density Board</source>
        <translation>Density Board</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="50"/>
        <source>Kraft Paper</source>
        <translation>Kraft Paper</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="51"/>
        <source>Lacquered Thermos Cup</source>
        <translation>Lacquered Thermos Cup</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="52"/>
        <source>Laser Color Paper</source>
        <translation>Laser Color Paper</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="53"/>
        <source>Leather</source>
        <translation>Leather</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="54"/>
        <source>Leather Notebook</source>
        <translation>Leather Notebook</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="55"/>
        <source>Mobile Phone Cases</source>
        <translation>Mobile Phone Cases</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="56"/>
        <source>Non Woven Fabric</source>
        <translation>Non Woven Fabric</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="57"/>
        <source>Parchment</source>
        <translation>Parchment</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="58"/>
        <source>Peace Leaf</source>
        <translation>Peace Leaf</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="59"/>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="60"/>
        <source>Rock Coasters</source>
        <translation>Rock Coasters</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="61"/>
        <source>Sandalwood Ring</source>
        <translation>Sandalwood Ring</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="62"/>
        <source>Solid Wood Coasters</source>
        <translation>Solid Wood Coasters</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="63"/>
        <source>Solid Wood Hanging Sign</source>
        <translation>Solid Wood Hanging Sign</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="64"/>
        <source>Stainless Steel Plate</source>
        <translation>Stainless Steel Plate</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="65"/>
        <source>Thermal Transfer Film</source>
        <translation>Thermal Transfer Film</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="221"/>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="222"/>
        <source>Stock Size</source>
        <translation>Stock Size</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="223"/>
        <source>Width(X)</source>
        <translation>Width(X)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="224"/>
        <source>Height(Y)</source>
        <translation>Height(Y)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="225"/>
        <source>Stock Thickness</source>
        <translation>Stock Thickness</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="226"/>
        <source>Thickness(Z)</source>
        <translation>Thickness(Z)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="227"/>
        <source>Origin</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="228"/>
        <source>Select Zero XY</source>
        <translation>Select Zero XY</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="229"/>
        <source>Safe Height</source>
        <translation>Safe Height</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="231"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="232"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="233"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="234"/>
        <source>Stock Setup</source>
        <translation>Stock Setup</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="249"/>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="249"/>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="250"/>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgstocksetup.cpp" line="250"/>
        <source>Front Left</source>
        <translation>Front Left</translation>
    </message>
</context>
<context>
    <name>DlgToolLibrary</name>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="166"/>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="167"/>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="168"/>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="169"/>
        <source>Cork</source>
        <translation>Cork</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="171"/>
        <source>Tool Name</source>
        <translation>Tool Name</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="172"/>
        <source>Tool Number</source>
        <translation>Tool Number</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="174"/>
        <source>Geometry</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="175"/>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="176"/>
        <source>Cutting Parameters</source>
        <translation>Cutting Parameters</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="177"/>
        <source>Line Space</source>
        <translation>Line Space</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="178"/>
        <source>Cut Depth</source>
        <translation>Cut Depth</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="179"/>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="180"/>
        <source>Feed Rate</source>
        <translation>Feed Rate</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="181"/>
        <source>Incision Rate</source>
        <translation>Incision Rate</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="182"/>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="183"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="184"/>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="185"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="186"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="187"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="188"/>
        <source>Add Tool</source>
        <translation>Add Tool</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="189"/>
        <source>Add Group</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="190"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="191"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="192"/>
        <source>Tool Library</source>
        <translation>Tool Library</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="241"/>
        <source>Import Tools</source>
        <translation>Import Tools</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="241"/>
        <source>Tool files (*.json);;All files (*)</source>
        <translation>Tool files (*.json);;All files (*)</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="250"/>
        <source>Import failed</source>
        <translation>Import failed</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="250"/>
        <source>The tool file %1 was not imported: %2</source>
        <translation>The tool file %1 was not imported: %2</translation>
    </message>
    <message>
        <source>No tool number left</source>
        <translation>No tool number left</translation>
    </message>
    <message>
        <source>Every tool number from %1 to %2 is taken: change a tool instead.</source>
        <translation>Every tool number from %1 to %2 is taken: change a tool instead.</translation>
    </message>
    <message>
        <source>Export Tools</source>
        <translation>Export Tools</translation>
    </message>
    <message>
        <source>The tool file %1 was not written: %2</source>
        <translation>The tool file %1 was not written: %2</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>Tool files (*.json)</source>
        <translation>Tool files (*.json)</translation>
    </message>
    <message>
        <source>New Tool</source>
        <translation>New Tool</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="328"/>
        <source>The tool was not deleted</source>
        <translation>The tool was not deleted</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="377"/>
        <source>Tool library not kept</source>
        <translation>Tool library not kept</translation>
    </message>
    <message>
        <location filename="../../pagekit/dlgtoollibrary.cpp" line="378"/>
        <source>The tool library could not be written to %1: %2 The change holds until the program ends.</source>
        <translation>The tool library could not be written to %1: %2 The change holds until the program ends.</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>inch/min</source>
        <translation>inch/min</translation>
    </message>
    <message>
        <source>Delete Tool</source>
        <translation>Delete Tool</translation>
    </message>
    <message>
        <source>Delete the tool %1?</source>
        <translation>Delete the tool %1?</translation>
    </message>
    <message>
        <source>It is taken out of the tool library for good: a delete cannot be undone.</source>
        <translation>It is taken out of the tool library for good: a delete cannot be undone.</translation>
    </message>
</context>
<context>
    <name>DlgTour</name>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="81"/>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="82"/>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="83"/>
        <location filename="../../shell/dlgtour.cpp" line="134"/>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../../shell/dlgtour.cpp" line="134"/>
        <source>Done</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>DlgUserNotice</name>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="93"/>
        <source>User Notice</source>
        <translation>User Notice</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="94"/>
        <source>The following are some information, please be aware of them.</source>
        <translation>Please read the following information.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="95"/>
        <source>Don&apos;t show in 3 days</source>
        <translation>Don&apos;t show in 3 days</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="96"/>
        <location filename="../../shell/dlgusernotice.cpp" line="170"/>
        <location filename="../../shell/dlgusernotice.cpp" line="183"/>
        <location filename="../../shell/dlgusernotice.cpp" line="187"/>
        <source>I Agree</source>
        <translation>I Agree</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="99"/>
        <source>Laser machines</source>
        <translation>Laser machines</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="100"/>
        <source>Wear safety glasses made for the wavelength of your laser (for example 445 nm for a blue diode laser, 1064 nm for a fibre laser, 10.6 µm for a CO2 laser). Sunglasses do not protect your eyes, and a tinted cover only does when it is rated for that wavelength.</source>
        <translation>Wear safety glasses made for the wavelength of your laser (for example 445 nm for a blue diode laser, 1064 nm for a fibre laser, 10.6 µm for a CO2 laser). Sunglasses do not protect your eyes, and a tinted cover only does when it is rated for that wavelength.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="103"/>
        <source>Never leave a running job. Material can catch fire within seconds: stay by the machine until the job has ended and the material has cooled down.</source>
        <translation>Never leave a running job. Material can catch fire within seconds: stay by the machine until the job has ended and the material has cooled down.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="105"/>
        <source>Keep a fire extinguisher suited to the materials you work within reach, and run the machine only with its exhaust working. Do not cut PVC or other materials that give off toxic or corrosive fumes.</source>
        <translation>Keep a fire extinguisher suited to the materials you work within reach, and run the machine only with its exhaust working. Do not cut PVC or other materials that give off toxic or corrosive fumes.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="108"/>
        <source>CNC mills</source>
        <translation>CNC mills</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="109"/>
        <source>Clamp the stock firmly to the bed, and check before you start that every clamp is outside the toolpaths.</source>
        <translation>Clamp the stock firmly to the bed, and check before you start that every clamp is outside the toolpaths.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="111"/>
        <source>Wear eye protection, keep hands, hair and loose clothing away from the spindle, and never reach into the machine while it runs.</source>
        <translation>Wear eye protection, keep hands, hair and loose clothing away from the spindle, and never reach into the machine while it runs.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="113"/>
        <source>Before each job check the tool, the work zero and the safe height, and run the frame to see where the tool will go.</source>
        <translation>Before each job check the tool, the work zero and the safe height, and run the frame to see where the tool will go.</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="115"/>
        <source>What the program sends to the machine</source>
        <translation>What the program sends to the machine</translation>
    </message>
    <message>
        <location filename="../../shell/dlgusernotice.cpp" line="116"/>
        <source>The program sends the moves, speeds and laser power or spindle speed of your job to the machine as the job holds them, and the machine carries them out as they arrive. Check the job in the preview, and know where the stop button or emergency stop of your machine is before you press Start.</source>
        <translation>The program sends the moves, speeds and laser power or spindle speed of your job to the machine as the job holds them, and the machine carries them out as they arrive. Check the job in the preview, and know where the stop button or emergency stop of your machine is before you press Start.</translation>
    </message>
</context>
<context>
    <name>DrawingToolBar</name>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="30"/>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="31"/>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="32"/>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="33"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="34"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="35"/>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="36"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="37"/>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="38"/>
        <source>Node</source>
        <translation>Node</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="39"/>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="40"/>
        <source>Clipart</source>
        <translation>Clipart</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="41"/>
        <source>Plugin</source>
        <translation>Plugin</translation>
    </message>
    <message>
        <location filename="../../design/drawingtoolbar.cpp" line="42"/>
        <source>Text to Image</source>
        <translation>Text to Image</translation>
    </message>
</context>
<context>
    <name>DrumlinController</name>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="186"/>
        <source>asking the mill whether its firmware stores files</source>
        <translation>asking the mill whether its firmware stores files</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="203"/>
        <source>The machine&apos;s firmware does not store files: the file was not sent to it. Start the program from the CNC page instead.</source>
        <translation>The machine&apos;s firmware does not store files: the file was not sent to it. Start the program from the CNC page instead.</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="205"/>
        <source>The machine&apos;s firmware (%1) does not store files: the file was not sent to it. Start the program from the CNC page instead.</source>
        <translation>The machine&apos;s firmware (%1) does not store files: the file was not sent to it. Start the program from the CNC page instead.</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="213"/>
        <source>The machine did not say within %1 seconds whether its firmware stores files ($I): the file was not sent to it.</source>
        <translation>The machine did not say within %1 seconds whether its firmware stores files ($I): the file was not sent to it.</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="331"/>
        <source>setting the work zero</source>
        <translation>setting the work zero</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="143"/>
        <source>The mill did not confirm the end of the file transfer within %1 seconds: the file may not be stored on it. Send it again.</source>
        <translation>The mill did not confirm the end of the file transfer within %1 seconds: the file may not be stored on it. Send it again.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="148"/>
        <source>The mill did not answer for %1 seconds: the %2 was stopped.</source>
        <translation>The mill did not answer for %1 seconds: the %2 was stopped.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="22"/>
        <source>The file to send was not found: %1</source>
        <translation>The file to send was not found: %1</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="27"/>
        <source>The file %1 cannot be read: %2</source>
        <translation>The file %1 cannot be read: %2</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="171"/>
        <location filename="../../devices/drumlincontroller.cpp" line="240"/>
        <source>A transfer to the mill is still running; wait for it to end.</source>
        <translation>A transfer to the mill is still running; wait for it to end.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="81"/>
        <source>The file %1 could no longer be read: the %2 was stopped.</source>
        <translation>The file %1 could no longer be read: the %2 was stopped.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="181"/>
        <source>The file was stored on the mill.</source>
        <translation>The file was stored on the mill.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="182"/>
        <source>The new firmware was written to the mill.</source>
        <translation>The new firmware was written to the mill.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="197"/>
        <source>The mill refused packet %1 of %2 %3 times: the %4 was stopped.</source>
        <translation>The mill refused packet %1 of %2 %3 times: the %4 was stopped.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="16"/>
        <source>firmware update</source>
        <translation>firmware update</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="16"/>
        <source>file transfer</source>
        <translation>file transfer</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="354"/>
        <source>The connection to the mill was closed: the %1 was stopped.</source>
        <translation>The connection to the mill was closed: the %1 was stopped.</translation>
    </message>
    <message>
        <location filename="../../devices/drumlincontroller.cpp" line="271"/>
        <source>The port to the mill is not open: the %1 was not started.</source>
        <translation>The port to the mill is not open: the %1 was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/millblocksender.cpp" line="155"/>
        <source>The link to the mill failed (%1): the %2 was stopped.</source>
        <translation>The link to the mill failed (%1): the %2 was stopped.</translation>
    </message>
</context>
<context>
    <name>EngraveLayerHeader</name>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="55"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="56"/>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="57"/>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="58"/>
        <source>Power%</source>
        <translation>Power%</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayerheader.cpp" line="59"/>
        <source>Output</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>EngraveLayerItem</name>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="95"/>
        <source>双击进入参数设置</source>
        <translation>Double-click for the layer settings</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="98"/>
        <location filename="../../pagekit/engravelayeritem.cpp" line="112"/>
        <source>线条</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="98"/>
        <location filename="../../pagekit/engravelayeritem.cpp" line="106"/>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="103"/>
        <source>线条雕刻</source>
        <translation>Line engrave</translation>
    </message>
    <message>
        <location filename="../../pagekit/engravelayeritem.cpp" line="109"/>
        <source>图像</source>
        <translation>Image</translation>
    </message>
</context>
<context>
    <name>FluAppBar</name>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="167"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="168"/>
        <source>Workflow</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluappbar.cpp" line="171"/>
        <location filename="../../velumkit/fluappbar.cpp" line="469"/>
        <location filename="../../velumkit/fluappbar.cpp" line="483"/>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>FluOrigin</name>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="17"/>
        <source>左后方</source>
        <translation>Rear left</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="17"/>
        <source>右后方</source>
        <translation>Rear right</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="18"/>
        <source>正面左侧</source>
        <translation>Front left</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluorigin.cpp" line="19"/>
        <source>正面右侧</source>
        <translation>Front right</translation>
    </message>
</context>
<context>
    <name>FluScrollBar</name>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="174"/>
        <source>滚动到此处</source>
        <translation>Scroll here</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="176"/>
        <source>左边缘</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="177"/>
        <source>顶端</source>
        <translation>Top</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="178"/>
        <source>右边缘</source>
        <translation>Right edge</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="179"/>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="181"/>
        <source>向左翻页</source>
        <translation>Page left</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="182"/>
        <source>向上翻页</source>
        <translation>Page up</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="183"/>
        <source>向右翻页</source>
        <translation>Page right</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="184"/>
        <source>向下翻页</source>
        <translation>Page down</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="186"/>
        <source>向左滚动</source>
        <translation>Scroll left</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="187"/>
        <source>向上滚动</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="188"/>
        <source>向右滚动</source>
        <translation>Scroll right</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluscrollbar.cpp" line="189"/>
        <source>向下滚动</source>
        <translation>Scroll down</translation>
    </message>
</context>
<context>
    <name>FluZoomSpinBox</name>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="58"/>
        <source>增加</source>
        <translation>Increase</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="60"/>
        <source>减少</source>
        <translation>Decrease</translation>
    </message>
</context>
<context>
    <name>FluZoomSpinBoxPrivate</name>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="91"/>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="94"/>
        <source>恢复</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="98"/>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="102"/>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="106"/>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="109"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../velumkit/fluzoomspinbox.cpp" line="121"/>
        <source>全选</source>
        <translation>Select All</translation>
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
        <translation>Command</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Response</source>
        <translation>Response</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="19"/>
        <source>Args</source>
        <translation>Args</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="63"/>
        <source>In queue</source>
        <translation>In queue</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="65"/>
        <source>Sent</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="67"/>
        <source>Processed</source>
        <translation>Processed</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="69"/>
        <source>Skipped</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <location filename="../../pagekit/gcodetablemodel.cpp" line="71"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>GLGCodeWidget</name>
    <message>
        <location filename="../../pagekit/glgcodewidget.cpp" line="647"/>
        <source>Vertices: %1</source>
        <translation>Vertices: %1</translation>
    </message>
</context>
<context>
    <name>GLMissingPanel</name>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="110"/>
        <source>This view needs OpenGL, which this display does not offer.</source>
        <translation>This view needs OpenGL, which this display does not offer.</translation>
    </message>
</context>
<context>
    <name>GLSupport</name>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="134"/>
        <source>no OpenGL</source>
        <translation>no OpenGL</translation>
    </message>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="146"/>
        <source>This view needs %1; this display offers %2.</source>
        <translation>This view needs %1; this display offers %2.</translation>
    </message>
    <message>
        <location filename="../../pagekit/glsupport.cpp" line="152"/>
        <source>This view cannot draw on this display: its shaders did not build (%1).</source>
        <translation>This view cannot draw on this display: its shaders did not build (%1).</translation>
    </message>
</context>
<context>
    <name>GRBLController</name>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="43"/>
        <source>The line was not sent: the character %1 in it would reach the machine as a command of its own, or be dropped by it: %2</source>
        <translation>The line was not sent: the character %1 in it would reach the machine as a command of its own, or be dropped by it: %2</translation>
    </message>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="54"/>
        <source>The machine&apos;s firmware does not take &quot;%1&quot;: it was not sent.</source>
        <translation>The machine&apos;s firmware does not take &quot;%1&quot;: it was not sent.</translation>
    </message>
    <message>
        <location filename="../../devices/grbllinewriter.cpp" line="72"/>
        <source>The machine takes lines of at most %1 characters; this line has %2 and was not sent: %3</source>
        <translation>The machine takes lines of at most %1 characters; this line has %2 and was not sent: %3</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="198"/>
        <source>The machine did not take the stream mark %1 (error:%2); it moves nothing, so the job goes on.</source>
        <translation>The machine did not take the stream mark %1 (error:%2); it moves nothing, so the job goes on.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="328"/>
        <source>The machine reset itself: the job was abandoned.</source>
        <translation>The machine reset itself: the job was abandoned.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="371"/>
        <source>The connection to the machine was closed: the job was ended.</source>
        <translation>The connection to the machine was closed: the job was ended.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="489"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="166"/>
        <source>The machine did not confirm that the laser is off after framing. Switch the laser off at the machine.</source>
        <translation>The machine did not confirm that the laser is off after framing. Switch the laser off at the machine.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="520"/>
        <source>No job file was given: the job was not started.</source>
        <translation>No job file was given: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="177"/>
        <source>A job is already running: the new job was not started.</source>
        <translation>A job is already running: the new job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="525"/>
        <source>The job file %1 cannot be read: the job was not started.</source>
        <translation>The job file %1 cannot be read: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="210"/>
        <source>The job file is empty: the job was not started.</source>
        <translation>The job file is empty: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="194"/>
        <source>Line %1 of the job has %2 characters; the machine takes at most %3. The job was not started.</source>
        <translation>Line %1 of the job has %2 characters; the machine takes at most %3. The job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="173"/>
        <source>The machine is not connected, or still being reset and read: the job was not started.</source>
        <translation>The machine is not connected, or still being reset and read: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="202"/>
        <source>Line %1 of the job holds the character %2 outside a comment: the machine would take it as a command of its own, or drop it. The job was not started.</source>
        <translation>Line %1 of the job holds the character %2 outside a comment: the machine would take it as a command of its own, or drop it. The job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="214"/>
        <source>The job has no moves: there is nothing to cut.</source>
        <translation>The job has no moves: there is nothing to cut.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="419"/>
        <source>stopping the spindle for the tool change</source>
        <translation>stopping the spindle for the tool change</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="128"/>
        <source>Connection successful</source>
        <translation>Connection successful</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="163"/>
        <source>The machine did not confirm the reset; commands are sent to it again.</source>
        <translation>The machine did not confirm the reset; commands are sent to it again.</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="220"/>
        <source>The machine did not answer the settings query ($$), asked %1 times: its settings (power scale, homing, speed limits, laser mode) are not known, so nothing that moves it or switches on its power is sent. Check its cable and connect again.</source>
        <translation>The machine did not answer the settings query ($$), asked %1 times: its settings (power scale, homing, speed limits, laser mode) are not known, so nothing that moves it or switches on its power is sent. Check its cable and connect again.</translation>
    </message>
    <message>
        <location filename="../../devices/grbllink.cpp" line="266"/>
        <source>The machine refused its own startup line %1 after its reset (error:%2): the modes it sets are not in force. Check the machine&apos;s $N settings.</source>
        <translation>The machine refused its own startup line %1 after its reset (error:%2): the modes it sets are not in force. Check the machine&apos;s $N settings.</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="115"/>
        <source>the machine did not come to rest.</source>
        <translation>the machine did not come to rest.</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="82"/>
        <source>the machine is in alarm. Unlock it or home it first.</source>
        <translation>the machine is in alarm. Unlock it or home it first.</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="89"/>
        <location filename="../../devices/grblrestwait.cpp" line="95"/>
        <source>the machine is paused (feed hold). Resume or reset it first.</source>
        <translation>the machine is paused (feed hold). Resume or reset it first.</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="101"/>
        <source>the machine&apos;s door is open.</source>
        <translation>the machine&apos;s door is open.</translation>
    </message>
    <message>
        <location filename="../../devices/grblrestwait.cpp" line="104"/>
        <source>the machine is asleep. Reset it first.</source>
        <translation>the machine is asleep. Reset it first.</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="251"/>
        <source>The job was not started: %1</source>
        <translation>The job was not started: %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="41"/>
        <source>The frame was not traced: %1</source>
        <translation>The frame was not traced: %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="22"/>
        <source>The frame was not traced: a job is running.</source>
        <translation>The frame was not traced: a job is running.</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="160"/>
        <source>reading the machine&apos;s modes after the probe</source>
        <translation>reading the machine&apos;s modes after the probe</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="20"/>
        <source>reading the machine&apos;s settings</source>
        <translation>reading the machine&apos;s settings</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="131"/>
        <source>reading the machine&apos;s firmware</source>
        <translation>reading the machine&apos;s firmware</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="132"/>
        <source>reading the machine&apos;s modes</source>
        <translation>reading the machine&apos;s modes</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="54"/>
        <source>the distance mode and units as they were</source>
        <translation>the distance mode and units as they were</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="76"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="78"/>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="87"/>
        <source>Active Laser switched on</source>
        <translation>Active Laser switched on</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="87"/>
        <source>Active Laser switched off</source>
        <translation>Active Laser switched off</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="141"/>
        <source>setting the work zero</source>
        <translation>setting the work zero</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="143"/>
        <source>reading the work offsets back</source>
        <translation>reading the work offsets back</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="150"/>
        <source>Change tool</source>
        <translation>Change tool</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="155"/>
        <source>spindle switched on</source>
        <translation>spindle switched on</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="155"/>
        <source>spindle switched off</source>
        <translation>spindle switched off</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="170"/>
        <source>The spindle was not switched off: %1</source>
        <translation>The spindle was not switched off: %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="182"/>
        <source>spindle speed</source>
        <translation>spindle speed</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="190"/>
        <source>jog %1</source>
        <translation>jog %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="208"/>
        <source>to the work origin in Z</source>
        <translation>to the work origin in Z</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="211"/>
        <source>to the work origin in X</source>
        <translation>to the work origin in X</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="212"/>
        <source>to the work origin in Y</source>
        <translation>to the work origin in Y</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="213"/>
        <source>to the work origin</source>
        <translation>to the work origin</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="225"/>
        <source>go to the point</source>
        <translation>go to the point</translation>
    </message>
    <message>
        <location filename="../../devices/grblcommands.cpp" line="281"/>
        <source>probe %1</source>
        <translation>probe %1</translation>
    </message>
    <message>
        <location filename="../../devices/grblcontroller.cpp" line="208"/>
        <source>The machine did not switch between laser and spindle use: it does not take &quot;%1&quot; (error:%2).</source>
        <translation>The machine did not switch between laser and spindle use: it does not take &quot;%1&quot; (error:%2).</translation>
    </message>
    <message>
        <location filename="../../devices/grblqueries.cpp" line="133"/>
        <source>reading the machine&apos;s work offsets</source>
        <translation>reading the machine&apos;s work offsets</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="75"/>
        <location filename="../../devices/grblframe.cpp" line="79"/>
        <location filename="../../devices/grblframe.cpp" line="90"/>
        <location filename="../../devices/grblframe.cpp" line="98"/>
        <location filename="../../devices/grblframe.cpp" line="122"/>
        <location filename="../../devices/grblframe.cpp" line="125"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="148"/>
        <source>switching the frame&apos;s beam off</source>
        <translation>switching the frame&apos;s beam off</translation>
    </message>
    <message>
        <location filename="../../devices/grblframe.cpp" line="149"/>
        <source>checking that the beam is off</source>
        <translation>checking that the beam is off</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="263"/>
        <source>the mode&apos;s start lines, before the job</source>
        <translation>the mode&apos;s start lines, before the job</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="468"/>
        <source>the mode&apos;s end lines, after the job</source>
        <translation>the mode&apos;s end lines, after the job</translation>
    </message>
    <message>
        <location filename="../../devices/grblstream.cpp" line="309"/>
        <source>starting the spindle again at the job&apos;s speed</source>
        <translation>starting the spindle again at the job&apos;s speed</translation>
    </message>
</context>
<context>
    <name>ImportNoteWords</name>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="13"/>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="62"/>
        <source>line %1: &lt;%2&gt; %3</source>
        <translation>line %1: &lt;%2&gt; %3</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="63"/>
        <source>&lt;%1&gt; %2</source>
        <translation>&lt;%1&gt; %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="64"/>
        <source>and %1 more elements left out</source>
        <translation>and %1 more elements left out</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="65"/>
        <source>not imported (texts, pictures, links and switches are not read): %1</source>
        <translation>not imported (texts, pictures, links and switches are not read): %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="67"/>
        <source>the file holds nothing to draw in model space</source>
        <translation>the file holds nothing to draw in model space</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="68"/>
        <source>not imported: %1</source>
        <translation>not imported: %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="69"/>
        <source>not imported from paper space: %1 entity on %2 layout</source>
        <translation>not imported from paper space: %1 entity on %2 layout</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="71"/>
        <source>not imported from paper space: %1 entities on %2 layout</source>
        <translation>not imported from paper space: %1 entities on %2 layout</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="73"/>
        <source>not imported from paper space: %1 entities on %2 layouts</source>
        <translation>not imported from paper space: %1 entities on %2 layouts</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="75"/>
        <source>hidden in the file, so not drawn or cut: layers %1</source>
        <translation>hidden in the file, so not drawn or cut: layers %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="76"/>
        <source>%1 curve drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</source>
        <translation>%1 curve drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="80"/>
        <source>%1 curves drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</source>
        <translation>%1 curves drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the file&apos;s curve</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="147"/>
        <source>left out: %1</source>
        <translation>left out: %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="148"/>
        <source>drawn without its &quot;transform&quot;, which SVG 1.1 does not allow on this element</source>
        <translation>drawn without its &quot;transform&quot;, which SVG 1.1 does not allow on this element</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="151"/>
        <source>drawn only up to the first error in its %1</source>
        <translation>drawn only up to the first error in its %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="152"/>
        <source>drawn unmasked: its &quot;mask&quot; %1 refers to no &lt;mask&gt; element of the file</source>
        <translation>drawn unmasked: its &quot;mask&quot; %1 refers to no &lt;mask&gt; element of the file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="155"/>
        <source>drawn without its markers %1: markers are not drawn</source>
        <translation>drawn without its markers %1: markers are not drawn</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="156"/>
        <source>drawn whole: its &quot;clip-path&quot; %1 refers to no &lt;clipPath&gt; element of the file</source>
        <translation>drawn whole: its &quot;clip-path&quot; %1 refers to no &lt;clipPath&gt; element of the file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="159"/>
        <source>drawn in part: its &lt;use&gt; elements and clip paths repeat more than %1 elements, and the rest were left out</source>
        <translation>drawn in part: its &lt;use&gt; elements and clip paths repeat more than %1 elements, and the rest were left out</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="163"/>
        <source>rule %1 not read: it names another file, which is not read</source>
        <translation>rule %1 not read: it names another file, which is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="165"/>
        <source>rule %1 not read: its kind of rule is not read</source>
        <translation>rule %1 not read: its kind of rule is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="166"/>
        <source>rule %1 not read: its selector is not one the reader matches</source>
        <translation>rule %1 not read: its selector is not one the reader matches</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="168"/>
        <source>drawn without its style&apos;s &quot;transform&quot; %1, which the reader cannot place</source>
        <translation>drawn without its style&apos;s &quot;transform&quot; %1, which the reader cannot place</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="171"/>
        <source>drawn without its style&apos;s &quot;%1&quot;, which is not read</source>
        <translation>drawn without its style&apos;s &quot;%1&quot;, which is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="172"/>
        <source>drawn without its &quot;transform-origin&quot; %1, which is not valid</source>
        <translation>drawn without its &quot;transform-origin&quot; %1, which is not valid</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="182"/>
        <source>it lies more than %1 levels deep</source>
        <translation>it lies more than %1 levels deep</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="183"/>
        <source>its &quot;font-size&quot; is negative or not a number</source>
        <translation>its &quot;font-size&quot; is negative or not a number</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="184"/>
        <source>a coordinate or radius lies beyond 100 m or is not a number</source>
        <translation>a coordinate or radius lies beyond 100 m or is not a number</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="185"/>
        <source>it has no &quot;%1&quot;</source>
        <translation>it has no &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="186"/>
        <source>its &quot;%1&quot; is not valid: %2</source>
        <translation>its &quot;%1&quot; is not valid: %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="187"/>
        <source>its &quot;%1&quot; is negative</source>
        <translation>its &quot;%1&quot; is negative</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="188"/>
        <source>it has neither &quot;rx&quot; nor &quot;ry&quot;</source>
        <translation>it has neither &quot;rx&quot; nor &quot;ry&quot;</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="189"/>
        <source>not an SVG element</source>
        <translation>not an SVG element</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="190"/>
        <source>it refers to a &lt;%1&gt; element, which draws nothing</source>
        <translation>it refers to a &lt;%1&gt; element, which draws nothing</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="191"/>
        <source>not allowed inside &lt;%1&gt;</source>
        <translation>not allowed inside &lt;%1&gt;</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="192"/>
        <source>its viewport reaches beyond 1000 km, where what it shows cannot be cut to it</source>
        <translation>its viewport reaches beyond 1000 km, where what it shows cannot be cut to it</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="195"/>
        <source>it refers to nothing</source>
        <translation>it refers to nothing</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="196"/>
        <source>%1 refers to another file, which is not read</source>
        <translation>%1 refers to another file, which is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="197"/>
        <source>%1 refers to no element of the file</source>
        <translation>%1 refers to no element of the file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="198"/>
        <source>it refers to a &lt;%1&gt; element inside a &lt;clipPath&gt;, where only shapes and texts count</source>
        <translation>it refers to a &lt;%1&gt; element inside a &lt;clipPath&gt;, where only shapes and texts count</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="201"/>
        <source>%1 refers to an element that holds it</source>
        <translation>%1 refers to an element that holds it</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="202"/>
        <source>%1 leads back to itself through other references</source>
        <translation>%1 leads back to itself through other references</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="203"/>
        <source>references lead more than %1 deep</source>
        <translation>references lead more than %1 deep</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="204"/>
        <source>parameter entities are not read</source>
        <translation>parameter entities are not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="205"/>
        <source>it names another file, which is not read</source>
        <translation>it names another file, which is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="206"/>
        <source>its %1 has an error before the first segment</source>
        <translation>its %1 has an error before the first segment</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="207"/>
        <source>its mask %1 is not read, as a mask&apos;s shades cannot be cut</source>
        <translation>its mask %1 is not read, as a mask&apos;s shades cannot be cut</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="209"/>
        <source>its clip path %1 %2</source>
        <translation>its clip path %1 %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="218"/>
        <source>shows nothing</source>
        <translation>shows nothing</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="219"/>
        <source>leads back to itself through other references</source>
        <translation>leads back to itself through other references</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="220"/>
        <source>leads through references more than %1 deep</source>
        <translation>leads through references more than %1 deep</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="221"/>
        <source>cannot be read</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="222"/>
        <source>holds text, which is not read</source>
        <translation>holds text, which is not read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="230"/>
        <source>path data</source>
        <translation>path data</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="231"/>
        <source>point list</source>
        <translation>point list</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="240"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="249"/>
        <source>dimension</source>
        <translation>dimension</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="250"/>
        <source>dimensions</source>
        <translation>dimensions</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="251"/>
        <source>hatch</source>
        <translation>hatch</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="252"/>
        <source>hatches</source>
        <translation>hatches</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="253"/>
        <source>leader</source>
        <translation>leader</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="254"/>
        <source>leaders</source>
        <translation>leaders</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="255"/>
        <source>multileader</source>
        <translation>multileader</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="256"/>
        <source>multileaders</source>
        <translation>multileaders</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="257"/>
        <source>text</source>
        <translation>text</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="258"/>
        <source>texts</source>
        <translation>texts</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="259"/>
        <source>multi-line text</source>
        <translation>multi-line text</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="260"/>
        <source>multi-line texts</source>
        <translation>multi-line texts</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="261"/>
        <source>attribute text</source>
        <translation>attribute text</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="262"/>
        <source>attribute texts</source>
        <translation>attribute texts</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="263"/>
        <source>attribute definition</source>
        <translation>attribute definition</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="264"/>
        <source>attribute definitions</source>
        <translation>attribute definitions</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="265"/>
        <source>tolerance frame</source>
        <translation>tolerance frame</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="266"/>
        <source>tolerance frames</source>
        <translation>tolerance frames</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="267"/>
        <source>table</source>
        <translation>table</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="268"/>
        <source>tables</source>
        <translation>tables</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="269"/>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="270"/>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="271"/>
        <source>solid fill</source>
        <translation>solid fill</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="272"/>
        <source>solid fills</source>
        <translation>solid fills</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="273"/>
        <source>trace</source>
        <translation>trace</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="274"/>
        <source>traces</source>
        <translation>traces</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="275"/>
        <source>3D face</source>
        <translation>3D face</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="276"/>
        <source>3D faces</source>
        <translation>3D faces</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="277"/>
        <source>3D solid</source>
        <translation>3D solid</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="278"/>
        <source>3D solids</source>
        <translation>3D solids</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="279"/>
        <source>region</source>
        <translation>region</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="280"/>
        <source>regions</source>
        <translation>regions</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="281"/>
        <source>3D body</source>
        <translation>3D body</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="282"/>
        <source>3D bodies</source>
        <translation>3D bodies</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="283"/>
        <source>mesh</source>
        <translation>mesh</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="284"/>
        <source>meshes</source>
        <translation>meshes</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="285"/>
        <source>surface</source>
        <translation>surface</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="286"/>
        <source>surfaces</source>
        <translation>surfaces</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="287"/>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="288"/>
        <source>images</source>
        <translation>images</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="289"/>
        <source>wipeout</source>
        <translation>wipeout</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="290"/>
        <source>wipeouts</source>
        <translation>wipeouts</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="291"/>
        <source>underlay</source>
        <translation>underlay</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="292"/>
        <source>underlays</source>
        <translation>underlays</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="293"/>
        <source>embedded object</source>
        <translation>embedded object</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="294"/>
        <source>embedded objects</source>
        <translation>embedded objects</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="295"/>
        <source>multiline</source>
        <translation>multiline</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="296"/>
        <source>multilines</source>
        <translation>multilines</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="297"/>
        <source>construction line</source>
        <translation>construction line</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="298"/>
        <source>construction lines</source>
        <translation>construction lines</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="299"/>
        <source>ray</source>
        <translation>ray</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="300"/>
        <source>rays</source>
        <translation>rays</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="301"/>
        <source>shape</source>
        <translation>shape</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="302"/>
        <source>shapes</source>
        <translation>shapes</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="303"/>
        <source>helix</source>
        <translation>helix</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="304"/>
        <source>helices</source>
        <translation>helices</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="305"/>
        <source>light</source>
        <translation>light</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="306"/>
        <source>lights</source>
        <translation>lights</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="307"/>
        <source>spline of a degree other than 1 to 3</source>
        <translation>spline of a degree other than 1 to 3</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="308"/>
        <source>splines of a degree other than 1 to 3</source>
        <translation>splines of a degree other than 1 to 3</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="309"/>
        <source>spline with too few points for a curve</source>
        <translation>spline with too few points for a curve</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="310"/>
        <source>splines with too few points for a curve</source>
        <translation>splines with too few points for a curve</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="311"/>
        <source>block insert in a tilted plane</source>
        <translation>block insert in a tilted plane</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="312"/>
        <source>block inserts in a tilted plane</source>
        <translation>block inserts in a tilted plane</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="318"/>
        <source>shape of no length</source>
        <translation>shape of no length</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="319"/>
        <source>shapes of no length</source>
        <translation>shapes of no length</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="314"/>
        <source>%1 entity</source>
        <translation>%1 entity</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="315"/>
        <source>%1 entities</source>
        <translation>%1 entities</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="324"/>
        <source>%1 &lt;%2&gt; element (line %3)</source>
        <translation>%1 &lt;%2&gt; element (line %3)</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="326"/>
        <source>%1 &lt;%2&gt; elements (line %3)</source>
        <translation>%1 &lt;%2&gt; elements (line %3)</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="328"/>
        <source>%1 &lt;%2&gt; element (lines %3)</source>
        <translation>%1 &lt;%2&gt; element (lines %3)</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="330"/>
        <source>%1 &lt;%2&gt; elements (lines %3)</source>
        <translation>%1 &lt;%2&gt; elements (lines %3)</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="92"/>
        <source>Cannot open the project file %1: its curves need more than %2 line pieces</source>
        <translation>Cannot open the project file %1: its curves need more than %2 line pieces</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="95"/>
        <source>Cannot open the project file %1: %2</source>
        <translation>Cannot open the project file %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="97"/>
        <source>Cannot open %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="100"/>
        <source>Out of memory reading %1</source>
        <translation>Out of memory reading %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="101"/>
        <source>Cannot read %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="102"/>
        <source>%1 is not well-formed XML: %2</source>
        <translation>%1 is not well-formed XML: %2</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="103"/>
        <source>DWG drawings cannot be read here: save the drawing as DXF and open that file</source>
        <translation>DWG drawings cannot be read here: save the drawing as DXF and open that file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="106"/>
        <source>the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) DXF and open that file</source>
        <translation>the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) DXF and open that file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="110"/>
        <source>the DXF file ends before its end marker: it is incomplete</source>
        <translation>the DXF file ends before its end marker: it is incomplete</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="111"/>
        <source>the file holds no DXF section: it is not a DXF drawing</source>
        <translation>the file holds no DXF section: it is not a DXF drawing</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="112"/>
        <source>the drawing&apos;s block inserts would place more entities than can be held</source>
        <translation>the drawing&apos;s block inserts would place more entities than can be held</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="114"/>
        <source>error opening DXF/DWG file</source>
        <translation>error opening DXF/DWG file</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="115"/>
        <source>unsupported DXF/DWG file version</source>
        <translation>unsupported DXF/DWG file version</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="116"/>
        <source>error reading DXF/DWG meta data</source>
        <translation>error reading DXF/DWG meta data</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="117"/>
        <source>error reading DXF/DWG file header</source>
        <translation>error reading DXF/DWG file header</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="118"/>
        <source>error reading DXF/DWG header dara</source>
        <translation>error reading DXF/DWG header dara</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="119"/>
        <source>error reading DXF/DWG object map</source>
        <translation>error reading DXF/DWG object map</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="120"/>
        <source>error reading DXF/DWG classes</source>
        <translation>error reading DXF/DWG classes</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="121"/>
        <source>error reading DXF/DWG tables</source>
        <translation>error reading DXF/DWG tables</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="122"/>
        <source>error reading DXF/DWG blocks</source>
        <translation>error reading DXF/DWG blocks</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="123"/>
        <source>error reading DXF/DWG entities</source>
        <translation>error reading DXF/DWG entities</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="124"/>
        <source>error reading DXF/DWG objects</source>
        <translation>error reading DXF/DWG objects</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="125"/>
        <source>error reading DXF/DWG sections</source>
        <translation>error reading DXF/DWG sections</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="126"/>
        <source>error reading DXF/DWG code</source>
        <translation>error reading DXF/DWG code</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="134"/>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="99"/>
        <source>Cannot open %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="135"/>
        <source>the type of the file is not known</source>
        <translation>the type of the file is not known</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="136"/>
        <source>files of this type cannot be read</source>
        <translation>files of this type cannot be read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="137"/>
        <source>pictures cannot be read</source>
        <translation>pictures cannot be read</translation>
    </message>
    <message>
        <location filename="../../shell/importnotewords.cpp" line="138"/>
        <source>unexpected error</source>
        <translation>unexpected error</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is not read: %2</source>
        <translation>its &quot;%1&quot; is not read: %2</translation>
    </message>
    <message>
        <source>it has no length, and its markers %1 are not drawn</source>
        <translation>it has no length, and its markers %1 are not drawn</translation>
    </message>
    <message>
        <source>it has no length</source>
        <translation>it has no length</translation>
    </message>
    <message>
        <source>drawn without its &quot;transform-origin&quot; %1, which is not read</source>
        <translation>drawn without its &quot;transform-origin&quot; %1, which is not read</translation>
    </message>
</context>
<context>
    <name>JogWidget</name>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="121"/>
        <source>Jog Step</source>
        <translation>Jog Step</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="122"/>
        <source>Feed Rate</source>
        <translation>Feed Rate</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="123"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="138"/>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="139"/>
        <source>inch/sec</source>
        <translation>inch/sec</translation>
    </message>
    <message>
        <location filename="../../devices/jogwidget.cpp" line="140"/>
        <source>inch/min</source>
        <translation>inch/min</translation>
    </message>
</context>
<context>
    <name>LC_GeneratorResult</name>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="20"/>
        <location filename="../../entities/lc_flexbox.cpp" line="72"/>
        <source>Every box parameter must be a number.</source>
        <translation>Every box parameter must be a number.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="67"/>
        <source>Every gear parameter must be a number.</source>
        <translation>Every gear parameter must be a number.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="96"/>
        <source>Length and width must exceed twice the thickness plus twice the corner radius.</source>
        <translation>Length and width must exceed twice the thickness plus twice the corner radius.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="24"/>
        <source>Length, width and height must be greater than zero.</source>
        <translation>Length, width and height must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="93"/>
        <source>Length, width and height must be more than twice the thickness.</source>
        <translation>Length, width and height must be more than twice the thickness.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="76"/>
        <source>The corner radius must be greater than zero.</source>
        <translation>The corner radius must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="71"/>
        <source>The gear needs at least one tooth.</source>
        <translation>The gear needs at least one tooth.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="96"/>
        <source>The groove is too small for the box: it would make too many fingers.</source>
        <translation>The groove is too small for the box: it would make too many fingers.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="104"/>
        <source>The groove is too small for the box: it would make too many tabs.</source>
        <translation>The groove is too small for the box: it would make too many tabs.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="27"/>
        <source>The groove must be greater than zero.</source>
        <translation>The groove must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_basedbox.cpp" line="115"/>
        <source>The grooves do not fit the sides: use a smaller groove or thickness.</source>
        <translation>The grooves do not fit the sides: use a smaller groove or thickness.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="87"/>
        <source>The hinge cuts do not fit the height: lower the vertical separation or count.</source>
        <translation>The hinge cuts do not fit the height: lower the vertical separation or count.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="108"/>
        <source>The hinge separations are too small: they would make too many cuts.</source>
        <translation>The hinge separations are too small: they would make too many cuts.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="80"/>
        <source>The hinge separations must be greater than zero.</source>
        <translation>The hinge separations must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="33"/>
        <source>The laser offset must lie between zero and half the groove.</source>
        <translation>The laser offset must lie between zero and half the groove.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="74"/>
        <source>The modulus must be greater than zero.</source>
        <translation>The modulus must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="78"/>
        <source>The pressure angle must lie between 0 and 90 degrees.</source>
        <translation>The pressure angle must lie between 0 and 90 degrees.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="94"/>
        <source>The root circle has no radius left: use more teeth or a smaller dedendum.</source>
        <translation>The root circle has no radius left: use more teeth or a smaller dedendum.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="171"/>
        <source>The tabs do not fit the sides: use a smaller groove or corner radius.</source>
        <translation>The tabs do not fit the sides: use a smaller groove or corner radius.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_boxgenerator.cpp" line="30"/>
        <source>The thickness must be greater than zero.</source>
        <translation>The thickness must be greater than zero.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="99"/>
        <source>The tip circle must lie outside the root circle.</source>
        <translation>The tip circle must lie outside the root circle.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_flexbox.cpp" line="83"/>
        <source>The vertical count must be at least 1.</source>
        <translation>The vertical count must be at least 1.</translation>
    </message>
    <message>
        <location filename="../../entities/lc_gear.cpp" line="85"/>
        <source>Too many teeth or segments: the outline would have too many points.</source>
        <translation>Too many teeth or segments: the outline would have too many points.</translation>
    </message>
</context>
<context>
    <name>LaserController</name>
    <message>
        <location filename="../../devices/lasercontroller.cpp" line="13"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
</context>
<context>
    <name>LaserDevice</name>
    <message>
        <location filename="../../devices/laserdevice.cpp" line="228"/>
        <source>by %1 mm along %2 wherever it starts</source>
        <translation>by %1 mm along %2 wherever it starts</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevice.cpp" line="238"/>
        <source>by %1 mm past its %2 end</source>
        <translation>by %1 mm past its %2 end</translation>
    </message>
</context>
<context>
    <name>LaserModeAnswers</name>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="59"/>
        <source>Machine laser mode ($32)</source>
        <translation>Machine laser mode ($32)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="60"/>
        <source>For laser work</source>
        <translation>For laser work</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="61"/>
        <source>For milling</source>
        <translation>For milling</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="63"/>
        <source>Ask each time</source>
        <translation>Ask each time</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="64"/>
        <source>Turn on laser mode ($32=1)</source>
        <translation>Turn on laser mode ($32=1)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="65"/>
        <source>Keep it off</source>
        <translation>Keep it off</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="68"/>
        <source>Turn off laser mode ($32=0)</source>
        <translation>Turn off laser mode ($32=0)</translation>
    </message>
    <message>
        <location filename="../../devices/lasermodeanswers.cpp" line="70"/>
        <source>Ask again</source>
        <translation>Ask again</translation>
    </message>
</context>
<context>
    <name>LatestProjectItem</name>
    <message>
        <location filename="../../design/latestprojectitem.cpp" line="93"/>
        <source>未命名.kep</source>
        <translation>Untitled.kep</translation>
    </message>
</context>
<context>
    <name>LayerSettingsForm</name>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="114"/>
        <source>线条设置</source>
        <translation>Line Settings</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="115"/>
        <source>填充设置</source>
        <translation>Fill Settings</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="116"/>
        <source>图像设置</source>
        <translation>Image Settings</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="118"/>
        <source>图层色值</source>
        <translation>Layer Color</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="119"/>
        <source>图层名称</source>
        <translation>Layer Name</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="120"/>
        <source>速度（mm/sec）</source>
        <translation>Speed (mm/s)</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="121"/>
        <source>最大功率（100%）</source>
        <translation>Max Power (%)</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="122"/>
        <source>气体辅助</source>
        <translation>Air Assist</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="124"/>
        <source>Z轴设置</source>
        <translation>Z Axis</translation>
    </message>
    <message>
        <location filename="../../laser/layersettingsform.cpp" line="125"/>
        <source>Z轴偏移（mm）</source>
        <translation>Z Offset (mm)</translation>
    </message>
</context>
<context>
    <name>MachineStatus</name>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="22"/>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="23"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="24"/>
        <source>Starting</source>
        <translation>Starting</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="33"/>
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="34"/>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="35"/>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="37"/>
        <source>Jog</source>
        <translation>Jog</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="38"/>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="40"/>
        <source>Door Open</source>
        <translation>Door Open</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="44"/>
        <source>Checking</source>
        <translation>Checking</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="45"/>
        <source>Homing</source>
        <translation>Homing</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="46"/>
        <source>Sleep</source>
        <translation>Sleep</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="36"/>
        <source>Hold: stopping</source>
        <translation>Hold: stopping</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="39"/>
        <source>Door: closed</source>
        <translation>Door: closed</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="41"/>
        <source>Door: stopping</source>
        <translation>Door: stopping</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="42"/>
        <source>Door: resuming</source>
        <translation>Door: resuming</translation>
    </message>
    <message>
        <location filename="../../devices/machinereadoutfeed.cpp" line="43"/>
        <source>Queue</source>
        <translation>Queue</translation>
    </message>
</context>
<context>
    <name>MainCNCWorkflow</name>
    <message>
        <location filename="../../cnc/cncpagejob.cpp" line="27"/>
        <source>The job was not started.</source>
        <translation>The job was not started.</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpagejob.cpp" line="29"/>
        <source>No file was sent.</source>
        <translation>No file was sent.</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageprogram.cpp" line="31"/>
        <source>Writing the drawing&apos;s job...</source>
        <translation>Writing the drawing&apos;s job...</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="77"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="78"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="31"/>
        <source>Can&apos;t open file:
</source>
        <translation>Can&apos;t open file:
</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="32"/>
        <source>Opening file...</source>
        <translation>Opening file...</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="33"/>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="40"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="41"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="42"/>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="43"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="53"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="54"/>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="55"/>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="57"/>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="52"/>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="48"/>
        <source>GCode</source>
        <translation>GCode</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="51"/>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="62"/>
        <source>Send File</source>
        <translation>Send File</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="37"/>
        <source>CNC Workflow</source>
        <translation>CNC Workflow</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="38"/>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="39"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="44"/>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="45"/>
        <source>Door</source>
        <translation>Door</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="46"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="47"/>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="49"/>
        <source>Jog Control</source>
        <translation>Jog Control</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="80"/>
        <source>Jog Control
1. Click a direction button to move the spindle in that direction.
2. Change the step size to move the spindle a set distance.
3. Change the feed rate to change the spindle speed.
4. When setting Z0, approach the filament slowly and with small step sizes to prevent collisions.</source>
        <translation>Jog Control
1. Click a direction button to move the spindle in that direction.
2. Change the step size to move the spindle a set distance.
3. Change the feed rate to change the spindle speed.
4. When setting Z0, approach the filament slowly and with small step sizes to prevent collisions.</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="50"/>
        <source>Spindle</source>
        <translation>Spindle</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="56"/>
        <source>Goto Pos</source>
        <translation>Goto Pos</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="58"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="59"/>
        <source>Change Tool</source>
        <translation>Change Tool</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="60"/>
        <source>Zero XY</source>
        <translation>Zero XY</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="61"/>
        <source>Zero Z</source>
        <translation>Zero Z</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="63"/>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="64"/>
        <source>XY Zero</source>
        <translation>XY Zero</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="65"/>
        <source>Center X</source>
        <translation>Center X</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="66"/>
        <source>Center Y</source>
        <translation>Center Y</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="67"/>
        <source>Center XY</source>
        <translation>Center XY</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="68"/>
        <source>Probe Settings</source>
        <translation>Probe Settings</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="69"/>
        <source>Probe Distance</source>
        <translation>Probe Distance</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="70"/>
        <source>Probe Speed</source>
        <translation>Probe Speed</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="71"/>
        <source>Safe Height</source>
        <translation>Safe Height</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="72"/>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="73"/>
        <source>Z Probe</source>
        <translation>Z Probe</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="74"/>
        <source>Find the center</source>
        <translation>Find the center</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="75"/>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <location filename="../../cnc/maincncworkflow_look.cpp" line="76"/>
        <source>Probe</source>
        <translation>Probe</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="25"/>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="26"/>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <location filename="../../cnc/cncpageparts.h" line="27"/>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Use Drawing</source>
        <translation>Use Drawing</translation>
    </message>
    <message>
        <source>Start runs the drawing&apos;s toolpaths instead of the loaded program.</source>
        <translation>Start runs the drawing&apos;s toolpaths instead of the loaded program.</translation>
    </message>
    <message>
        <location filename="../../cnc/gcodeprogramloader.cpp" line="32"/>
        <source>Open failed</source>
        <translation>Open failed</translation>
    </message>
</context>
<context>
    <name>MainHomeBackHomepage</name>
    <message>
        <location filename="../../design/mainhomebackhomepage.cpp" line="45"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../design/mainhomebackhomepage.cpp" line="46"/>
        <source>最近文件</source>
        <translation>Recent files</translation>
    </message>
</context>
<context>
    <name>MainHomeSeeMore</name>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="108"/>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="109"/>
        <source>最近文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <location filename="../../design/mainhomeseemore.cpp" line="110"/>
        <source>查找更多</source>
        <translation>See more</translation>
    </message>
</context>
<context>
    <name>MainHomeTab</name>
    <message>
        <location filename="../../design/mainhometab.cpp" line="145"/>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="152"/>
        <source>首页</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="153"/>
        <source>软件教学</source>
        <translation>Tutorials</translation>
    </message>
    <message>
        <location filename="../../design/mainhometab.cpp" line="154"/>
        <source>社区资源</source>
        <translation>Community</translation>
    </message>
</context>
<context>
    <name>MainLaserWorkflow</name>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="61"/>
        <source>Laser Workflow</source>
        <translation>Laser Workflow</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="62"/>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="63"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="68"/>
        <source>Door</source>
        <translation>Door</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="69"/>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="70"/>
        <source>GCode</source>
        <translation>GCode</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="71"/>
        <source>Jog Control</source>
        <translation>Jog Control</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="72"/>
        <source>Jog Control
1. Click a direction button to move in that direction.
2. Change the step size to move a set distance.
3. Change the feed rate to change the speed.
4. When setting Z0, approach slowly with small steps to prevent collisions.</source>
        <translation>Jog Control
1. Click a direction button to move in that direction.
2. Change the step size to move a set distance.
3. Change the feed rate to change the speed.
4. When setting Z0, approach slowly with small steps to prevent collisions.</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="64"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="65"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="66"/>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="67"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="76"/>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="77"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="78"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="79"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="80"/>
        <source>Save GCode</source>
        <translation>Save GCode</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="81"/>
        <source>Active Laser</source>
        <translation>Active Laser</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="82"/>
        <source>Starting Form</source>
        <translation>Start From</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="83"/>
        <source>Current Position</source>
        <translation>Current Position</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="84"/>
        <source>User Origin</source>
        <translation>User Origin</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="85"/>
        <source>Absolute Position</source>
        <translation>Absolute Position</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="86"/>
        <source>Job Origin</source>
        <translation>Job Origin</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="87"/>
        <source>Send File</source>
        <translation>Send File</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="89"/>
        <source>Sent|Total Lines</source>
        <translation>Sent|Total Lines</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="90"/>
        <source>Elapsed</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="91"/>
        <source>Estimated</source>
        <translation>Estimated</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="92"/>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="97"/>
        <source>Can&apos;t open file:
</source>
        <translation>Can&apos;t open file:
</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="135"/>
        <source>Opening file...</source>
        <translation>Opening file...</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="136"/>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="93"/>
        <source>Job finished in %1</source>
        <translation>Job finished in %1</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="88"/>
        <source>Writing the job</source>
        <translation>Writing the job</translation>
    </message>
    <message>
        <location filename="../../laser/jobcontrolview.cpp" line="94"/>
        <source>The job was not started.</source>
        <translation>The job was not started.</translation>
    </message>
    <message>
        <location filename="../../laser/mainlaserworkflow.cpp" line="97"/>
        <source>Open failed</source>
        <translation>Open failed</translation>
    </message>
</context>
<context>
    <name>MainToolBar</name>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="39"/>
        <source>Laser Mode</source>
        <translation>Laser Mode</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="40"/>
        <source>Cutter Mode</source>
        <translation>Cutter Mode</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="41"/>
        <source>Pen Mode</source>
        <translation>Pen Mode</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="42"/>
        <source>CNC Mode</source>
        <translation>CNC Mode</translation>
    </message>
    <message>
        <location filename="../../design/maintoolbar.cpp" line="43"/>
        <source>Rotation Mode</source>
        <translation>Rotation Mode</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="27"/>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="27"/>
        <source>There is no job to preview.</source>
        <translation>There is no job to preview.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="55"/>
        <source>Workflow</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_view.cpp" line="55"/>
        <source>There is no job to run.</source>
        <translation>There is no job to run.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="330"/>
        <source>No file was written.</source>
        <translation>No file was written.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="97"/>
        <source>The file was not sent to the machine: its controller does not store files. Start the program with Start instead.</source>
        <translation>The file was not sent to the machine: its controller does not store files. Start the program with Start instead.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="125"/>
        <source>The file was not sent to the machine: it holds no line the machine would read.</source>
        <translation>The file was not sent to the machine: it holds no line the machine would read.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="130"/>
        <source>The file was not sent to the machine: it could not be prepared in %1 (%2).</source>
        <translation>The file was not sent to the machine: it could not be prepared in %1 (%2).</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="183"/>
        <source>The file was not sent to the machine: %1.</source>
        <translation>The file was not sent to the machine: %1.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="211"/>
        <source>The settings file could not be read and could not be moved aside. It is left unchanged; this run starts with default settings and will not overwrite it.</source>
        <translation>The settings file could not be read and could not be moved aside. It is left unchanged; this run starts with default settings and will not overwrite it.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="213"/>
        <source>The settings file could not be read. It was kept as %1; this run starts with default settings.</source>
        <translation>The settings file could not be read. It was kept as %1; this run starts with default settings.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="217"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="59"/>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="217"/>
        <source>Settings file unreadable</source>
        <translation>Settings file unreadable</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="30"/>
        <source>G-code words consist of a letter and a value. Letter was not found.</source>
        <translation>G-code words consist of a letter and a value. Letter was not found.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="31"/>
        <source>Numeric value format is not valid or missing an expected value.</source>
        <translation>Numeric value format is not valid or missing an expected value.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="32"/>
        <source>Grbl &apos;$&apos; system command was not recognized or supported.</source>
        <translation>Grbl &apos;$&apos; system command was not recognized or supported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="33"/>
        <source>Negative value received for an expected positive value.</source>
        <translation>Negative value received for an expected positive value.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="34"/>
        <source>Homing cycle is not enabled via settings.</source>
        <translation>Homing cycle is not enabled via settings.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="35"/>
        <source>Minimum step pulse time must be greater than 3usec.</source>
        <translation>Minimum step pulse time must be greater than 3usec.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="36"/>
        <source>EEPROM read failed. Reset and restored to default values.</source>
        <translation>EEPROM read failed. Reset and restored to default values.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="38"/>
        <source>Grbl &apos;$&apos; command cannot be used unless Grbl is IDLE. Ensures smooth operation during a job.</source>
        <translation>Grbl &apos;$&apos; command cannot be used unless Grbl is IDLE. Ensures smooth operation during a job.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="41"/>
        <source>G-code locked out during alarm or jog state.</source>
        <translation>G-code locked out during alarm or jog state.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="42"/>
        <source>Soft limits cannot be enabled without homing also enabled.</source>
        <translation>Soft limits cannot be enabled without homing also enabled.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="43"/>
        <source>Max characters per line exceeded. Line was not processed and executed.</source>
        <translation>Max characters per line exceeded. Line was not processed and executed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="45"/>
        <source>(Compile Option) Grbl &apos;$&apos; setting value exceeds the maximum step rate supported.</source>
        <translation>(Compile Option) Grbl &apos;$&apos; setting value exceeds the maximum step rate supported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="47"/>
        <source>Safety door detected as opened and door state initiated.</source>
        <translation>Safety door detected as opened and door state initiated.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="49"/>
        <source>(Grbl-Mega Only) Build info or startup line exceeded EEPROM line length limit.</source>
        <translation>(Grbl-Mega Only) Build info or startup line exceeded EEPROM line length limit.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="50"/>
        <source>Jog target exceeds machine travel. Command ignored.</source>
        <translation>Jog target exceeds machine travel. Command ignored.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="51"/>
        <source>Jog command with no &apos;=&apos; or contains prohibited g-code.</source>
        <translation>Jog command with no &apos;=&apos; or contains prohibited g-code.</translation>
    </message>
    <message>
        <source>Laser mode requires PWM output.</source>
        <translation>Laser mode requires PWM output.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="52"/>
        <source>Unsupported or invalid g-code command found in block.</source>
        <translation>Unsupported or invalid g-code command found in block.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="53"/>
        <source>More than one g-code command from same modal group found in block.</source>
        <translation>More than one g-code command from same modal group found in block.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="54"/>
        <source>Feed rate has not yet been set or is undefined.</source>
        <translation>Feed rate has not yet been set or is undefined.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="55"/>
        <source>G-code command in block requires an integer value.</source>
        <translation>G-code command in block requires an integer value.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="57"/>
        <source>Two G-code commands that both require the use of the XYZ axis words were detected in the block.</source>
        <translation>Two G-code commands that both require the use of the XYZ axis words were detected in the block.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="60"/>
        <source>A G-code word was repeated in the block.</source>
        <translation>A G-code word was repeated in the block.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="62"/>
        <source>A G-code command implicitly or explicitly requires XYZ axis words in the block, but none were detected.</source>
        <translation>A G-code command implicitly or explicitly requires XYZ axis words in the block, but none were detected.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="65"/>
        <source>N line number value is not within the valid range of 1 - 9,999,999.</source>
        <translation>N line number value is not within the valid range of 1 - 9,999,999.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="67"/>
        <source>A G-code command was sent, but is missing some required P or L value words in the line.</source>
        <translation>A G-code command was sent, but is missing some required P or L value words in the line.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="70"/>
        <source>Grbl supports six work coordinate systems G54-G59. G59.1, G59.2, and G59.3 are not supported.</source>
        <translation>Grbl supports six work coordinate systems G54-G59. G59.1, G59.2, and G59.3 are not supported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="74"/>
        <source>The G53 G-code command requires either a G0 seek or G1 feed motion mode to be active. A different motion was active.</source>
        <translation>The G53 G-code command requires either a G0 seek or G1 feed motion mode to be active. A different motion was active.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="78"/>
        <source>There are unused axis words in the block and G80 motion mode cancel is active.</source>
        <translation>There are unused axis words in the block and G80 motion mode cancel is active.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="80"/>
        <source>A G2 or G3 arc was commanded but there are no XYZ axis words in the selected plane to trace the arc.</source>
        <translation>A G2 or G3 arc was commanded but there are no XYZ axis words in the selected plane to trace the arc.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="84"/>
        <source>The motion command has an invalid target. G2, G3, and G38.2 generates this error, if the arc is impossible to generate or if the probe target is the current position.</source>
        <translation>The motion command has an invalid target. G2, G3, and G38.2 generates this error, if the arc is impossible to generate or if the probe target is the current position.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="88"/>
        <source>A G2 or G3 arc, traced with the radius definition, had a mathematical error when computing the arc geometry. Try either breaking up the arc into semi-circles or quadrants, or redefine them with the arc offset definition.</source>
        <translation>A G2 or G3 arc, traced with the radius definition, had a mathematical error when computing the arc geometry. Try either breaking up the arc into semi-circles or quadrants, or redefine them with the arc offset definition.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="93"/>
        <source>A G2 or G3 arc, traced with the offset definition, is missing the IJK offset word in the selected plane to trace the arc.</source>
        <translation>A G2 or G3 arc, traced with the offset definition, is missing the IJK offset word in the selected plane to trace the arc.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="97"/>
        <source>There are unused, leftover G-code words that aren&apos;t used by any command in the block.</source>
        <translation>There are unused, leftover G-code words that aren&apos;t used by any command in the block.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="100"/>
        <source>The G43.1 dynamic tool length offset command cannot apply an offset to an axis other than its configured axis. The Grbl default axis is the Z-axis.</source>
        <translation>The G43.1 dynamic tool length offset command cannot apply an offset to an axis other than its configured axis. The Grbl default axis is the Z-axis.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="103"/>
        <source>An invalid tool number sent to the parser.</source>
        <translation>An invalid tool number sent to the parser.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="108"/>
        <source>Hard limit triggered. Machine position is likely lost due to sudden and immediate halt. Re-homing is highly recommended.</source>
        <translation>Hard limit triggered. Machine position is likely lost due to sudden and immediate halt. Re-homing is highly recommended.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="112"/>
        <source>G-code motion target exceeds machine travel. Machine position safely retained. Alarm may be unlocked.</source>
        <translation>G-code motion target exceeds machine travel. Machine position safely retained. Alarm may be unlocked.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="116"/>
        <source>Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. Re-homing is highly recommended.</source>
        <translation>Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. Re-homing is highly recommended.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="120"/>
        <source>Probe fail. The probe is not in the expected initial state before starting probe cycle, where G38.2 and G38.3 is not triggered and G38.4 and G38.5 is triggered.</source>
        <translation>Probe fail. The probe is not in the expected initial state before starting probe cycle, where G38.2 and G38.3 is not triggered and G38.4 and G38.5 is triggered.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="124"/>
        <source>Probe fail. Probe did not contact the workpiece within the programmed travel for G38.2 and G38.4.</source>
        <translation>Probe fail. Probe did not contact the workpiece within the programmed travel for G38.2 and G38.4.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="127"/>
        <source>Homing fail. Reset during active homing cycle.</source>
        <translation>Homing fail. Reset during active homing cycle.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="128"/>
        <source>Homing fail. Safety door was opened during active homing cycle.</source>
        <translation>Homing fail. Safety door was opened during active homing cycle.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="130"/>
        <source>Homing fail. Cycle failed to clear limit switch when pulling off. Try increasing pull-off setting or check wiring.</source>
        <translation>Homing fail. Cycle failed to clear limit switch when pulling off. Try increasing pull-off setting or check wiring.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="134"/>
        <source>Homing fail. Could not find limit switch within search distance. Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases.</source>
        <translation>Homing fail. Could not find limit switch within search distance. Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="140"/>
        <source>Hold complete. Ready to resume.</source>
        <translation>Hold complete. Ready to resume.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="141"/>
        <source>Hold in-progress. Reset will throw an alarm.</source>
        <translation>Hold in-progress. Reset will throw an alarm.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="145"/>
        <source>Door closed. Ready to resume.</source>
        <translation>Door closed. Ready to resume.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="146"/>
        <source>Machine stopped. Door still ajar. Can&apos;t resume until closed.</source>
        <translation>Machine stopped. Door still ajar. Can&apos;t resume until closed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="148"/>
        <source>Door opened. Hold (or parking retract) in-progress. Reset will throw an alarm.</source>
        <translation>Door opened. Hold (or parking retract) in-progress. Reset will throw an alarm.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="150"/>
        <source>Door closed and resuming. Restoring from park, if applicable. Reset will throw an alarm.</source>
        <translation>Door closed and resuming. Restoring from park, if applicable. Reset will throw an alarm.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="217"/>
        <source>Device Connection</source>
        <translation>Device Connection</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="217"/>
        <source>Device not connected</source>
        <translation>Device not connected</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="218"/>
        <source>The current device is not connected. Please connect the device first.</source>
        <translation>The current device is not connected. Please connect the device first.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="218"/>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="224"/>
        <source>Switch camera</source>
        <translation>Switch camera</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="224"/>
        <source>Camera invalid</source>
        <translation>Camera invalid</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="225"/>
        <source>The current camera is invalid. Please switch the camera first.</source>
        <translation>The current camera is invalid. Please switch the camera first.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="230"/>
        <source>Camera is busy</source>
        <translation>Camera is busy</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="230"/>
        <source>The camera is occupied</source>
        <translation>The camera is occupied</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="231"/>
        <source>The camera is capturing photos. Please wait a moment.</source>
        <translation>The camera is capturing photos. Please wait a moment.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="236"/>
        <source>Camera alignment wizard</source>
        <translation>Camera alignment wizard</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="236"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="248"/>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="237"/>
        <source>The camera alignment operation has been completed.</source>
        <translation>The camera alignment operation has been completed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="242"/>
        <source>Font file is missing</source>
        <translation>Font file is missing</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="242"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="285"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="243"/>
        <source>The default font file is missing. Please reinstall the software.</source>
        <translation>The default font file is missing. Please reinstall the software.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="248"/>
        <source>The image is oversized</source>
        <translation>The image is oversized</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="249"/>
        <source>The size of the imported image is too large and exceeds the canvas area. Do you want to scale it?</source>
        <translation>The size of the imported image is too large and exceeds the canvas area. Do you want to scale it?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="255"/>
        <source>Create prompt</source>
        <translation>Create prompt</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="256"/>
        <source>You can open a maximum of 6 projects. Please close some projects before opening new ones.</source>
        <translation>You can open a maximum of 6 projects. Please close some projects before opening new ones.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="261"/>
        <location filename="../../shell/mainwindow_files.cpp" line="379"/>
        <location filename="../../shell/mainwindow_files.cpp" line="381"/>
        <source>Close project</source>
        <translation>Close project</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="262"/>
        <location filename="../../shell/mainwindow_files.cpp" line="382"/>
        <source>The current project has been modified. Do you want to save it?</source>
        <translation>The current project has been modified. Do you want to save it?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="267"/>
        <source>No available device</source>
        <translation>No available device</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="268"/>
        <source>No available device, please add device.</source>
        <translation>No available device, please add device.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="284"/>
        <source>Device break connect</source>
        <translation>Device break connect</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="284"/>
        <source>Serial port error</source>
        <translation>Serial port error</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="286"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="600"/>
        <source>Reconnect</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="293"/>
        <source>Other error.</source>
        <translation>Other error.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="295"/>
        <source>Other alarm.</source>
        <translation>Other alarm.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="297"/>
        <source>Other hold error.</source>
        <translation>Other hold error.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="299"/>
        <source>Other door error.</source>
        <translation>Other door error.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="317"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="323"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="347"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="374"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="406"/>
        <source>Device Error</source>
        <translation>Device Error</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Change Tool</source>
        <translation>Change Tool</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Put in tool %1</source>
        <translation>Put in tool %1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="357"/>
        <source>Change the tool</source>
        <translation>Change the tool</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="358"/>
        <source>The job stands at its tool change: the machine is idle and the spindle stopped. Change the tool, then go on: the spindle starts again at the job&apos;s speed before the next cut. Closing this box stops the job.</source>
        <translation>The job stands at its tool change: the machine is idle and the spindle stopped. Change the tool, then go on: the spindle starts again at the job&apos;s speed before the next cut. Closing this box stops the job.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="371"/>
        <source>It moves again once it is homed; homing is on in its settings ($22=1).</source>
        <translation>It moves again once it is homed; homing is on in its settings ($22=1).</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="372"/>
        <source>It moves again once it is unlocked. If it stopped while moving, set its position again before the next job.</source>
        <translation>It moves again once it is unlocked. If it stopped while moving, set its position again before the next job.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="374"/>
        <source>The machine is locked (alarm)</source>
        <translation>The machine is locked (alarm)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="377"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="382"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="396"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="400"/>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="390"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="396"/>
        <source>Unlock without homing?</source>
        <translation>Unlock without homing?</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Job Ended</source>
        <translation>Job Ended</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>It takes nothing until it is reset: reset it first, then unlock it or home it.</source>
        <translation>It takes nothing until it is reset: reset it first, then unlock it or home it.</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>It moves again once it is unlocked, but it does not know where its head stands: set its position again before the next job.</source>
        <translation>It moves again once it is unlocked, but it does not know where its head stands: set its position again before the next job.</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>Unlock without its position?</source>
        <translation>Unlock without its position?</translation>
    </message>
    <message>
        <location filename="../../shell/machineboxes.cpp" line="1"/>
        <source>The machine stopped without keeping its position: it does not know where its head stands. Unlocked, it moves where it is told, and the jobs count from a position that may be wrong. Move it clear with care, and set its position again before the next job.</source>
        <translation>The machine stopped without keeping its position: it does not know where its head stands. Unlocked, it moves where it is told, and the jobs count from a position that may be wrong. Move it clear with care, and set its position again before the next job.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="407"/>
        <source>The alarm ended the job: the machine runs none of its lines after it.</source>
        <translation>The alarm ended the job: the machine runs none of its lines after it.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="437"/>
        <source>A frame is being traced</source>
        <translation>A frame is being traced</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="437"/>
        <source>A job is on the machine</source>
        <translation>A job is on the machine</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="439"/>
        <source>Closing the window stops the frame: the machine is held, then reset, and its spindle and laser go off. The frame is not traced whole.</source>
        <translation>Closing the window stops the frame: the machine is held, then reset, and its spindle and laser go off. The frame is not traced whole.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="441"/>
        <source>Closing the window stops the job: the machine is held, then reset, and its spindle and laser go off. The job is not finished.</source>
        <translation>Closing the window stops the job: the machine is held, then reset, and its spindle and laser go off. The job is not finished.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="443"/>
        <source>Stop and Close</source>
        <translation>Stop and Close</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="397"/>
        <source>Homing is on ($22=1): until the machine is homed it does not know where its head stands. Unlocked, it moves where it is told, and its limits and the jobs count from a position that may be wrong. Move it clear with care, and home it before the next job.</source>
        <translation>Homing is on ($22=1): until the machine is homed it does not know where its head stands. Unlocked, it moves where it is told, and its limits and the jobs count from a position that may be wrong. Move it clear with care, and home it before the next job.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="411"/>
        <source>Material library not imported</source>
        <translation>Material library not imported</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <source>Device Home</source>
        <translation>Device Home</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <source>Is it need to home?</source>
        <translation>Home the machine now?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="341"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="379"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="632"/>
        <source>Please first select one or more elements on the canvas.</source>
        <translation>Please first select one or more elements on the canvas.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="40"/>
        <location filename="../../shell/mainwindow_cnc.cpp" line="49"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="30"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="31"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="155"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="32"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="33"/>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="34"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="35"/>
        <source>3D Preview</source>
        <translation>3D Preview</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="411"/>
        <location filename="../../shell/mainwindowprivate.cpp" line="36"/>
        <source>Material Library</source>
        <translation>Material Library</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="37"/>
        <source>Text to Image</source>
        <translation>Text to Image</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="38"/>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="39"/>
        <source>Snap to Grid</source>
        <translation>Snap to Grid</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="40"/>
        <source>Snap to Objects</source>
        <translation>Snap to Objects</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="41"/>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="42"/>
        <source>Device Settings</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="43"/>
        <source>Rotarty Setup</source>
        <translation>Rotary Setup</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="44"/>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="45"/>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="46"/>
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="47"/>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="48"/>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="49"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="50"/>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="51"/>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="52"/>
        <source>Ungroup</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="53"/>
        <source>Image Trace</source>
        <translation>Image Trace</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="57"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="57"/>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="58"/>
        <source>Snapping</source>
        <translation>Snapping</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="58"/>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="59"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="60"/>
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindowprivate.cpp" line="60"/>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="55"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="81"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="133"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="142"/>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="145"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="167"/>
        <location filename="../../shell/mainwindow_files.cpp" line="181"/>
        <source>导出为</source>
        <translation>Export As</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="489"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="73"/>
        <location filename="../../shell/mainwindow_insert.cpp" line="95"/>
        <source>The file could not be opened.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="172"/>
        <source>Choose a file name ending in .dxf, .svg, .nc or .vt.</source>
        <translation>Choose a file name ending in .dxf, .svg, .nc or .vt.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="193"/>
        <location filename="../../devices/stationjob.cpp" line="288"/>
        <location filename="../../shell/mainwindow_files.cpp" line="299"/>
        <source>Another file is still being written. Please try again when it is done.</source>
        <translation>Another file is still being written. Please try again when it is done.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="481"/>
        <source>The file could not be written.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="327"/>
        <source>Project saved</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="327"/>
        <source>Export completed</source>
        <translation>Export completed</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="386"/>
        <source>Don&apos;t Save</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="347"/>
        <source>The job is held</source>
        <translation>The job is held</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="348"/>
        <source>Go on with the job, or stop it?</source>
        <translation>Go on with the job, or stop it?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="350"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="361"/>
        <source>Go on</source>
        <translation>Go on</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="351"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="362"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="275"/>
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_devices.cpp" line="297"/>
        <source>There is nothing to frame: the drawing is empty.</source>
        <translation>There is nothing to frame: the drawing is empty.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="201"/>
        <location filename="../../devices/stationjob.cpp" line="212"/>
        <source>There is no drawing to send: the job was not started.</source>
        <translation>There is no drawing to send: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="110"/>
        <source>there is no drawing to send</source>
        <translation>there is no drawing to send</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="110"/>
        <source>The machine was disconnected while the job was written: the file was not sent.</source>
        <translation>The machine was disconnected while the job was written: the file was not sent.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="153"/>
        <source>The camera alignment job was not written: it was not started.</source>
        <translation>The camera alignment job was not written: it was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="173"/>
        <source>The machine refused to turn its laser mode on ($32=1): the laser job was not started.</source>
        <translation>The machine refused to turn its laser mode on ($32=1): the laser job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="201"/>
        <source>The mode was changed: the job was not started.</source>
        <translation>The mode was changed: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationdevices.cpp" line="209"/>
        <location filename="../../devices/stationgate.cpp" line="113"/>
        <source>The machine was disconnected: the job was not started.</source>
        <translation>The machine was disconnected: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="315"/>
        <source>The job could not be written: %1</source>
        <translation>The job could not be written: %1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="524"/>
        <source>Power Scale</source>
        <translation>Power Scale</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="534"/>
        <source>The machine&apos;s power scale differs</source>
        <translation>The machine&apos;s power scale differs</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="535"/>
        <source>The machine takes power as S0 to S%1 ($30), but this device sends up to S%2, so every layer would burn at a power other than the one set. Use the machine&apos;s S%1 for this device?</source>
        <translation>The machine takes power as S0 to S%1 ($30), but this device sends up to S%2, so every layer would burn at a power other than the one set. Use the machine&apos;s S%1 for this device?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="541"/>
        <source>Use S%1</source>
        <translation>Use S%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="542"/>
        <source>Keep S%1</source>
        <translation>Keep S%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="524"/>
        <source>Spindle Speed Scale</source>
        <translation>Spindle Speed Scale</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="527"/>
        <source>The machine&apos;s spindle speed scale differs</source>
        <translation>The machine&apos;s spindle speed scale differs</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="528"/>
        <source>The machine takes spindle speed as S0 to S%1 ($30), but this device sends up to S%2, so the spindle would turn at a speed other than the one set. Use the machine&apos;s S%1 for this device?</source>
        <translation>The machine takes spindle speed as S0 to S%1 ($30), but this device sends up to S%2, so the spindle would turn at a speed other than the one set. Use the machine&apos;s S%1 for this device?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="555"/>
        <source>Laser Mode</source>
        <translation>Laser Mode</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="572"/>
        <source>The machine&apos;s laser mode is off</source>
        <translation>The machine&apos;s laser mode is off</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="573"/>
        <source>The machine&apos;s laser mode is off ($32=0): it keeps the beam on during rapid moves and while the job is held, and stops at every power change along a fill row. Turn laser mode on for this device?</source>
        <translation>The machine&apos;s laser mode is off ($32=0): it keeps the beam on during rapid moves and while the job is held, and stops at every power change along a fill row. Turn laser mode on for this device?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="576"/>
        <source>Turn on laser mode ($32=1)</source>
        <translation>Turn on laser mode ($32=1)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="576"/>
        <source>Keep it off</source>
        <translation>Keep it off</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="418"/>
        <source>The disk is full. Free some space or choose another disk.</source>
        <translation>The disk is full. Free some space or choose another disk.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="420"/>
        <source>The folder is read-only, or you may not write to it. Choose another folder.</source>
        <translation>The folder is read-only, or you may not write to it. Choose another folder.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="422"/>
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="424"/>
        <source>A picture of the drawing could not be embedded: its file cannot be read.</source>
        <translation>A picture of the drawing could not be embedded: its file cannot be read.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="426"/>
        <source>The file is not a project file, or it is damaged.</source>
        <translation>The file is not a project file, or it is damaged.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="435"/>
        <source>The reason is not known.</source>
        <translation>The reason is not known.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="436"/>
        <location filename="../../shell/mainwindow_settings.cpp" line="81"/>
        <source>The system reported: %1</source>
        <translation>The system reported: %1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="481"/>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="322"/>
        <source>The machine was disconnected while the job was written: the job was not started.</source>
        <translation>The machine was disconnected while the job was written: the job was not started.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_settings.cpp" line="80"/>
        <source>Its text is not a settings file.</source>
        <translation>Its text is not a settings file.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="40"/>
        <source>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</source>
        <translation>G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_cnc.cpp" line="49"/>
        <source>Image files (*.bmp *.jpg *.jpge *.png)</source>
        <translation>Image files (*.bmp *.jpg *.jpge *.png)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="113"/>
        <source>Minimum Button</source>
        <translation>Minimum Button</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="113"/>
        <source>Minimum Window</source>
        <translation>Minimum Window</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="114"/>
        <source>Maximum Button</source>
        <translation>Maximum Button</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="114"/>
        <source>Maximum Window</source>
        <translation>Maximum Window</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="115"/>
        <source>Close Button</source>
        <translation>Close Button</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_commands.cpp" line="115"/>
        <source>Close Window</source>
        <translation>Close Window</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="28"/>
        <source>%1 could not be copied: %2</source>
        <translation>%1 could not be copied: %2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="34"/>
        <source>%1 could not be copied.</source>
        <translation>%1 could not be copied.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="151"/>
        <location filename="../../shell/mainwindow_materials.cpp" line="160"/>
        <source>The database is not open.</source>
        <translation>The database is not open.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="489"/>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>Open failed</source>
        <translation>Open failed</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>This file is a G-code program</source>
        <translation>This file is a G-code program</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="515"/>
        <source>&quot;%1&quot; is a G-code program for a machine, not a drawing, so it is not opened into the project. G-code programs are opened on the CNC page: select a mill (CNC) device, press Workflow and load the program with the page&apos;s Open button.</source>
        <translation>&quot;%1&quot; is a G-code program for a machine, not a drawing, so it is not opened into the project. G-code programs are opened on the CNC page: select a mill (CNC) device, press Workflow and load the program with the page&apos;s Open button.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="87"/>
        <source>The name has no extension, so what the file holds is not known. A project&apos;s name ends in .kep: add it to the name and open the file again.</source>
        <translation>The name has no extension, so what the file holds is not known. A project&apos;s name ends in .kep: add it to the name and open the file again.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="89"/>
        <source>Only projects (.kep), DXF drawings (.dxf) and SVG pictures (.svg) can be opened.</source>
        <translation>Only projects (.kep), DXF drawings (.dxf) and SVG pictures (.svg) can be opened.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="94"/>
        <source>There is no such file.</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="98"/>
        <source>No project is open to take the file. Add a project, then open it again.</source>
        <translation>No project is open to take the file. Add a project, then open it again.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="118"/>
        <source>The file could not be read as an SVG picture: %1</source>
        <translation>The file could not be read as an SVG picture: %1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="120"/>
        <source>The file holds no shape that can be imported.</source>
        <translation>The file holds no shape that can be imported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="121"/>
        <source>The file holds no shape that can be imported:
%1</source>
        <translation>The file holds no shape that can be imported:
%1</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="428"/>
        <source>There is nothing to export: the drawing is empty.</source>
        <translation>There is nothing to export: the drawing is empty.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="430"/>
        <source>A layer at 0 % power mills: its cutter would enter the stock with the spindle stopped. Give the layer a spindle speed.</source>
        <translation>A layer at 0 % power mills: its cutter would enter the stock with the spindle stopped. Give the layer a spindle speed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="496"/>
        <source>Opened</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="496"/>
        <source>Part of the file was not imported.</source>
        <translation>Part of the file was not imported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="497"/>
        <source>&quot;%1&quot; is open, but the program did not take all of it:
%2</source>
        <translation>&quot;%1&quot; is open, but the program did not take all of it:
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="463"/>
        <source>There is nothing to export: %1 files hold no pictures, and the drawing holds nothing else.</source>
        <translation>There is nothing to export: %1 files hold no pictures, and the drawing holds nothing else.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="466"/>
        <source>There is nothing to export: %1 files hold none of the drawing&apos;s shapes.</source>
        <translation>There is nothing to export: %1 files hold none of the drawing&apos;s shapes.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="470"/>
        <source>There is nothing to export: the layers that hold the drawing&apos;s shapes are hidden. Turn a layer&apos;s eye on in the layer list to export its shapes.</source>
        <translation>There is nothing to export: the layers that hold the drawing&apos;s shapes are hidden. Turn a layer&apos;s eye on in the layer list to export its shapes.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="514"/>
        <source>There is nothing to export: none of the drawing&apos;s shapes has a toolpath. Select shapes and give them a contour or pocket toolpath to mill them.</source>
        <translation>There is nothing to export: none of the drawing&apos;s shapes has a toolpath. Select shapes and give them a contour or pocket toolpath to mill them.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="473"/>
        <source>There is nothing to export: the drawing&apos;s shapes are on layers hidden in the file they came from.</source>
        <translation>There is nothing to export: the drawing&apos;s shapes are on layers hidden in the file they came from.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="508"/>
        <source>Exported</source>
        <translation>Exported</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="508"/>
        <source>Part of the drawing was not exported.</source>
        <translation>Part of the drawing was not exported.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="509"/>
        <source>&quot;%1&quot; is written, but it does not hold all of the drawing:
%2</source>
        <translation>&quot;%1&quot; is written, but it does not hold all of the drawing:
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="505"/>
        <source>not exported: 1 picture (%1 files hold no pictures)</source>
        <translation>not exported: 1 picture (%1 files hold no pictures)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="506"/>
        <source>not exported: %1 pictures (%2 files hold no pictures)</source>
        <translation>not exported: %1 pictures (%2 files hold no pictures)</translation>
    </message>
    <message>
        <location filename="../../devices/stationjob.cpp" line="255"/>
        <source>The job has no moves: there is nothing to cut.</source>
        <translation>The job has no moves: there is nothing to cut.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="155"/>
        <source>Replace the file?</source>
        <translation>Replace the file?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="156"/>
        <source>&quot;%1&quot; exists already. Replace it?</source>
        <translation>&quot;%1&quot; exists already. Replace it?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="156"/>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_insert.cpp" line="135"/>
        <source>Layer %1 was hidden. It is shown again so that what you imported can be seen.</source>
        <translation>Layer %1 was hidden. It is shown again so that what you imported can be seen.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="160"/>
        <source>The job was not started: %1.</source>
        <translation>The job was not started: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="163"/>
        <source>The frame was not traced: %1.</source>
        <translation>The frame was not traced: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="167"/>
        <source>The head was not moved: %1.</source>
        <translation>The head was not moved: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="169"/>
        <source>The machine was not homed: %1.</source>
        <translation>The machine was not homed: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="171"/>
        <source>The spindle was not started: %1.</source>
        <translation>The spindle was not started: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="173"/>
        <source>The line was not sent: %1.</source>
        <translation>The line was not sent: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="175"/>
        <source>The focus was not started: %1.</source>
        <translation>The focus was not started: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="177"/>
        <source>The probe was not started: %1.</source>
        <translation>The probe was not started: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="179"/>
        <source>The tool was not changed: %1.</source>
        <translation>The tool was not changed: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="181"/>
        <source>The laser mode was not switched: %1.</source>
        <translation>The laser mode was not switched: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="185"/>
        <source>The work zero was not set: %1.</source>
        <translation>The work zero was not set: %1.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="187"/>
        <source>line %1 of the mode&apos;s start lines (%2): %3</source>
        <translation>line %1 of the mode&apos;s start lines (%2): %3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="189"/>
        <source>line %1 of the mode&apos;s end lines (%2): %3</source>
        <translation>line %1 of the mode&apos;s end lines (%2): %3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="193"/>
        <source>line %1 of the job (%2): %3</source>
        <translation>line %1 of the job (%2): %3</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="230"/>
        <source>the character %1 in it would reach the machine as a command of its own, or be dropped by it</source>
        <translation>the character %1 in it would reach the machine as a command of its own, or be dropped by it</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="273"/>
        <source>where it would take the head is not known: the machine has not reported its offsets ($#)</source>
        <translation>where it would take the head is not known: the machine has not reported its offsets ($#)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="290"/>
        <source>where it would take the head is not known: where the head stands before it is not known (the machine has not reported it, or a line before it homes the machine)</source>
        <translation>where it would take the head is not known: where the head stands before it is not known (the machine has not reported it, or a line before it homes the machine)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="291"/>
        <source>the spindle or laser is switched on; switch it off first</source>
        <translation>the spindle or laser is switched on; switch it off first</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="295"/>
        <source>the work mode laid out mills, and milling never goes with laser mode on; choose a laser mode first</source>
        <translation>the work mode laid out mills, and milling never goes with laser mode on; choose a laser mode first</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="422"/>
        <source>the laser is switched on, and the head would burn a line along the way; switch it off first</source>
        <translation>the laser is switched on, and the head would burn a line along the way; switch it off first</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="126"/>
        <source>The commands given while the machine&apos;s laser mode was being set were not sent either.</source>
        <translation>The commands given while the machine&apos;s laser mode was being set were not sent either.</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="226"/>
        <source>homing is off in the machine&apos;s settings ($22=0)</source>
        <translation>homing is off in the machine&apos;s settings ($22=0)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="392"/>
        <source>a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0); raise it first</source>
        <translation>a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0); raise it first</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="221"/>
        <source>the machine has not reported its settings ($$) yet; wait until it has, or connect it again</source>
        <translation>the machine has not reported its settings ($$) yet; wait until it has, or connect it again</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="237"/>
        <source>%1 is a word this program cannot measure, so it cannot check where it would take the machine</source>
        <translation>%1 is a word this program cannot measure, so it cannot check where it would take the machine</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>it feeds, and no feed rate is in force (after a reset the machine holds none until a line gives one): the machine would refuse it (error:22); give it an F word, or give one on a line before it</source>
        <translation>it feeds, and no feed rate is in force (after a reset the machine holds none until a line gives one): the machine would refuse it (error:22); give it an F word, or give one on a line before it</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>it feeds in inverse time (G93) without an F word of its own, which every such move needs: the machine would refuse it (error:22)</source>
        <translation>it feeds in inverse time (G93) without an F word of its own, which every such move needs: the machine would refuse it (error:22)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="520"/>
        <source>a jog needs a feed rate of its own (an F word): the machine would refuse it (error:22)</source>
        <translation>a jog needs a feed rate of its own (an F word): the machine would refuse it (error:22)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="243"/>
        <source>a startup line ($N) that moves the machine or switches on its power runs again at every reset, from wherever the head then stands; keep only modes there (such as G21 G90 G54)</source>
        <translation>a startup line ($N) that moves the machine or switches on its power runs again at every reset, from wherever the head then stands; keep only modes there (such as G21 G90 G54)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="266"/>
        <source>the mode&apos;s start or end lines would leave the work area %1</source>
        <translation>the mode&apos;s start or end lines would leave the work area %1</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="303"/>
        <source>the machine&apos;s laser mode is off ($32=0), as chosen for this device, and a laser job would burn along its rapid moves and wherever it pauses; turn laser mode on with &quot;Active Laser&quot;, or choose &quot;Ask again&quot; in the device&apos;s settings</source>
        <translation>the machine&apos;s laser mode is off ($32=0), as chosen for this device, and a laser job would burn along its rapid moves and wherever it pauses; turn laser mode on with &quot;Active Laser&quot;, or choose &quot;Ask again&quot; in the device&apos;s settings</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="385"/>
        <source>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move in X or Y could drag it through the stock</source>
        <translation>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move in X or Y could drag it through the stock</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="397"/>
        <source>the spindle is stopped, and a move in X or Y would drag the tool through the stock: its tip stands at Z%1, below the stock&apos;s top (Z0); raise it first</source>
        <translation>the spindle is stopped, and a move in X or Y would drag the tool through the stock: its tip stands at Z%1, below the stock&apos;s top (Z0); raise it first</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="408"/>
        <source>the work mode laid out has no Z axis (its device settings say so)</source>
        <translation>the work mode laid out has no Z axis (its device settings say so)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="410"/>
        <source>the machine has no rotary axis (A): the rotary is off in the device&apos;s settings and the machine reports no A axis</source>
        <translation>the machine has no rotary axis (A): the rotary is off in the device&apos;s settings and the machine reports no A axis</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="254"/>
        <source>S%1 is above the highest S this device&apos;s mode works with, S%2</source>
        <translation>S%1 is above the highest S this device&apos;s mode works with, S%2</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="253"/>
        <source>S%1 is above the highest S the machine takes, S%2 ($30)</source>
        <translation>S%1 is above the highest S the machine takes, S%2 ($30)</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="260"/>
        <source>it would leave the work area %1</source>
        <translation>it would leave the work area %1</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="76"/>
        <source>laser mode turned on, as you chose for this device</source>
        <translation>laser mode turned on, as you chose for this device</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="77"/>
        <source>laser mode kept on, as chosen for this device</source>
        <translation>laser mode kept on, as chosen for this device</translation>
    </message>
    <message>
        <location filename="../../devices/machinerules.cpp" line="216"/>
        <source>no machine is connected</source>
        <translation>no machine is connected</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="251"/>
        <source>Laser mode stays off ($32=0), as chosen for this device. &quot;Ask again&quot; in the device&apos;s settings asks once more.</source>
        <translation>Laser mode stays off ($32=0), as chosen for this device. &quot;Ask again&quot; in the device&apos;s settings asks once more.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="254"/>
        <source>Laser mode turned on ($32=1), as chosen for this device.</source>
        <translation>Laser mode turned on ($32=1), as chosen for this device.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="256"/>
        <source>Laser mode turned off ($32=0) for milling, as chosen for this device.</source>
        <translation>Laser mode turned off ($32=0) for milling, as chosen for this device.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="80"/>
        <source>laser mode turned off for milling, as you chose for this device</source>
        <translation>laser mode turned off for milling, as you chose for this device</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="81"/>
        <source>laser mode kept off for milling, as chosen for this device</source>
        <translation>laser mode kept off for milling, as chosen for this device</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="134"/>
        <source>the laser job was not started.</source>
        <translation>the laser job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="134"/>
        <source>the CNC job was not started.</source>
        <translation>the CNC job was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="136"/>
        <source>the spindle was not started.</source>
        <translation>the spindle was not started.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="138"/>
        <source>the line was not sent.</source>
        <translation>the line was not sent.</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="139"/>
        <source>The machine&apos;s laser mode is off ($32=0) and was not turned on: %1</source>
        <translation>The machine&apos;s laser mode is off ($32=0) and was not turned on: %1</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="140"/>
        <source>The machine&apos;s laser mode is on ($32=1) and was not turned off: %1</source>
        <translation>The machine&apos;s laser mode is on ($32=1) and was not turned off: %1</translation>
    </message>
    <message>
        <location filename="../../devices/stationlasermode.cpp" line="174"/>
        <source>The machine refused to turn its laser mode off ($32=0): nothing was sent to mill with it on.</source>
        <translation>The machine refused to turn its laser mode off ($32=0): nothing was sent to mill with it on.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="589"/>
        <source>The machine&apos;s laser mode is on</source>
        <translation>The machine&apos;s laser mode is on</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="590"/>
        <source>The machine&apos;s laser mode is on ($32=1) while this device mills: it stops the spindle on every rapid move and starts it again only as the next cut begins, so the cutter plunges into the stock while it spins up. Turn laser mode off for this device?</source>
        <translation>The machine&apos;s laser mode is on ($32=1) while this device mills: it stops the spindle on every rapid move and starts it again only as the next cut begins, so the cutter plunges into the stock while it spins up. Turn laser mode off for this device?</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="593"/>
        <source>Turn off laser mode ($32=0)</source>
        <translation>Turn off laser mode ($32=0)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="593"/>
        <source>Keep it on</source>
        <translation>Keep it on</translation>
    </message>
    <message>
        <location filename="../../devices/devicestation.cpp" line="279"/>
        <source>switching the beam off after the frame</source>
        <translation>switching the beam off after the frame</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="36"/>
        <source>All Support Files(*.kep *.dxf *.svg);;Torvane Kep(*.kep);;Drawing Exchange(*.dxf);;SVG files (*.svg)</source>
        <translation>All Support Files(*.kep *.dxf *.svg);;Torvane Kep(*.kep);;Drawing Exchange(*.dxf);;SVG files (*.svg)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="39"/>
        <source>All Support Files(*.kep);;Torvane Kep(*.kep)</source>
        <translation>All Support Files(*.kep);;Torvane Kep(*.kep)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="42"/>
        <source>All Support Files(*.dxf *.svg *.nc *.vt);;AutoCAD DXF Files(*.dxf);;Scalable Vector Graphics(*.svg);;GCode File(*.nc);;Veltra File(*.vt)</source>
        <translation>All Support Files(*.dxf *.svg *.nc *.vt);;AutoCAD DXF Files(*.dxf);;Scalable Vector Graphics(*.svg);;GCode File(*.nc);;Veltra File(*.vt)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="188"/>
        <source>GCode File(*.nc)</source>
        <translation>GCode File(*.nc)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_files.cpp" line="193"/>
        <source>Veltra File(*.vt)</source>
        <translation>Veltra File(*.vt)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="17"/>
        <source>All Support Files(*.clb);;Material Library(*.clb)</source>
        <translation>All Support Files(*.clb);;Material Library(*.clb)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_materials.cpp" line="19"/>
        <source>All Support Files(*.lbdev);;Device Profile(*.lbdev)</source>
        <translation>All Support Files(*.lbdev);;Device Profile(*.lbdev)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_insert.cpp" line="81"/>
        <source>Raster files (*.png *.jpg *.jpeg)</source>
        <translation>Raster files (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="156"/>
        <source>The port was not found.</source>
        <translation>The port was not found.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="158"/>
        <source>Another program holds the port, or you may not open it.</source>
        <translation>Another program holds the port, or you may not open it.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="159"/>
        <source>The port is open already.</source>
        <translation>The port is open already.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="160"/>
        <source>Writing to the port failed.</source>
        <translation>Writing to the port failed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="161"/>
        <source>Reading from the port failed.</source>
        <translation>Reading from the port failed.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="163"/>
        <source>The port is gone: its cable was unplugged or the machine switched off.</source>
        <translation>The port is gone: its cable was unplugged or the machine switched off.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="165"/>
        <source>The port cannot do what was asked of it.</source>
        <translation>The port cannot do what was asked of it.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="166"/>
        <source>The port did not answer in time.</source>
        <translation>The port did not answer in time.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="167"/>
        <source>The port is not open.</source>
        <translation>The port is not open.</translation>
    </message>
    <message>
        <location filename="../../devices/stationgate.cpp" line="47"/>
        <source>the machine was disconnected</source>
        <translation>the machine was disconnected</translation>
    </message>
    <message>
        <source>a job is on the machine, and this would run between its lines; until the job has ended only Hold, Resume, Stop and the speed overrides reach the machine</source>
        <translation>a job is on the machine, and this would run between its lines; until the job has ended only Hold, Resume, Stop and the speed overrides reach the machine</translation>
    </message>
    <message>
        <source>a frame is being traced, and this would run between its moves; until the frame is done only Hold, Resume and Stop reach the machine</source>
        <translation>a frame is being traced, and this would run between its moves; until the frame is done only Hold, Resume and Stop reach the machine</translation>
    </message>
    <message>
        <source>the job has no moves, nothing to cut</source>
        <translation>the job has no moves, nothing to cut</translation>
    </message>
    <message>
        <source>the program moves nowhere in X or Y</source>
        <translation>the program moves nowhere in X or Y</translation>
    </message>
    <message>
        <source>The job is finished.</source>
        <translation>The job is finished.</translation>
    </message>
    <message>
        <source>the laser is switched on and the machine&apos;s laser mode is not on ($32=1), so the beam stays on in a rapid move and would burn a line along the way; switch the laser off first</source>
        <translation>the laser is switched on and the machine&apos;s laser mode is not on ($32=1), so the beam stays on in a rapid move and would burn a line along the way; switch the laser off first</translation>
    </message>
    <message>
        <source>The job was stopped.</source>
        <translation>The job was stopped.</translation>
    </message>
    <message>
        <source>a rapid move down would drive the tool into the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0)</source>
        <translation>a rapid move down would drive the tool into the stock: its tip goes down to Z%1, below the stock&apos;s top (Z0)</translation>
    </message>
    <message>
        <source>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move down could take it into the stock</source>
        <translation>how deep the tool&apos;s tip stands is not known (the machine has not reported its position and work offsets), and a move down could take it into the stock</translation>
    </message>
    <message>
        <source>the spindle is stopped, and the move would take the tool into the stock: its tip would go down to Z%1, below the stock&apos;s top (Z0); start the spindle first</source>
        <translation>the spindle is stopped, and the move would take the tool into the stock: its tip would go down to Z%1, below the stock&apos;s top (Z0); start the spindle first</translation>
    </message>
    <message>
        <source>The spindle speed was not changed: %1.</source>
        <translation>The spindle speed was not changed: %1.</translation>
    </message>
    <message>
        <source>The job ended, but the machine refused lines of it:</source>
        <translation>The job ended, but the machine refused lines of it:</translation>
    </message>
    <message>
        <source>line %1 (%2): error %3</source>
        <translation>line %1 (%2): error %3</translation>
    </message>
    <message>
        <source>the end line %1: error %2</source>
        <translation>the end line %1: error %2</translation>
    </message>
    <message>
        <source>The machine was not unlocked: %1.</source>
        <translation>The machine was not unlocked: %1.</translation>
    </message>
    <message>
        <source>The connection was not changed: %1.</source>
        <translation>The connection was not changed: %1.</translation>
    </message>
    <message>
        <source>a frame is being traced, and a new connection resets the machine (a closed one leaves the frame half traced); wait until the frame is done, or stop it</source>
        <translation>a frame is being traced, and a new connection resets the machine (a closed one leaves the frame half traced); wait until the frame is done, or stop it</translation>
    </message>
    <message>
        <source>a job is on the machine, and a new connection resets the machine (a closed one leaves the job half sent); wait until the job has ended, or stop it</source>
        <translation>a job is on the machine, and a new connection resets the machine (a closed one leaves the job half sent); wait until the job has ended, or stop it</translation>
    </message>
    <message>
        <source>The work mode was not changed: %1.</source>
        <translation>The work mode was not changed: %1.</translation>
    </message>
    <message>
        <source>a frame is being traced for the work mode laid out; wait until the frame is done, or stop it</source>
        <translation>a frame is being traced for the work mode laid out; wait until the frame is done, or stop it</translation>
    </message>
    <message>
        <source>a job is on the machine, and its lines were made for the work mode laid out; wait until the job has ended, or stop it</source>
        <translation>a job is on the machine, and its lines were made for the work mode laid out; wait until the job has ended, or stop it</translation>
    </message>
    <message>
        <source>the machine stopped at a limit and takes nothing until it is reset; reset it (Reset), then unlock or home it</source>
        <translation>the machine stopped at a limit and takes nothing until it is reset; reset it (Reset), then unlock or home it</translation>
    </message>
    <message>
        <source>the machine is locked (alarm) and takes no motion until it is unlocked; unlock it (Unlock), or home it, first</source>
        <translation>the machine is locked (alarm) and takes no motion until it is unlocked; unlock it (Unlock), or home it, first</translation>
    </message>
    <message>
        <source>the machine is locked (alarm) and reads no G-code line until it is unlocked; unlock it (Unlock), or home it, first</source>
        <translation>the machine is locked (alarm) and reads no G-code line until it is unlocked; unlock it (Unlock), or home it, first</translation>
    </message>
    <message>
        <source>the tool&apos;s tip stands at Z%1, below the stock&apos;s top (Z0), and a cutter started in the stock breaks or throws the work; lift it first</source>
        <translation>the tool&apos;s tip stands at Z%1, below the stock&apos;s top (Z0), and a cutter started in the stock breaks or throws the work; lift it first</translation>
    </message>
    <message>
        <source>the program reads the machine&apos;s positions in millimetres ($13=0), and reported in inches every position would be read wrong</source>
        <translation>the program reads the machine&apos;s positions in millimetres ($13=0), and reported in inches every position would be read wrong</translation>
    </message>
    <message>
        <source>The spindle was not switched off: %1.</source>
        <translation>The spindle was not switched off: %1.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="529"/>
        <source>#%1 %2 (%3 mm, feed %4 mm/min, plunge %5 mm/min)</source>
        <translation>#%1 %2 (%3 mm, feed %4 mm/min, plunge %5 mm/min)</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="536"/>
        <source>&quot;%1&quot; was saved without its tool; it takes the library&apos;s %2. Make sure it is the tool meant, or make the toolpath again.</source>
        <translation>&quot;%1&quot; was saved without its tool; it takes the library&apos;s %2. Make sure it is the tool meant, or make the toolpath again.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="540"/>
        <source>&quot;%1&quot; cuts with %2, which the tool library does not hold.</source>
        <translation>&quot;%1&quot; cuts with %2, which the tool library does not hold.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="542"/>
        <source>&quot;%1&quot; cuts with %2; the library&apos;s tool #%3 is not that tool.</source>
        <translation>&quot;%1&quot; cuts with %2; the library&apos;s tool #%3 is not that tool.</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="546"/>
        <source>Check the tools before cutting</source>
        <translation>Check the tools before cutting</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="547"/>
        <source>&quot;%1&quot; is open. Its toolpaths cut with the tools the project keeps; the machine is asked for each by its number:
%2</source>
        <translation>&quot;%1&quot; is open. Its toolpaths cut with the tools the project keeps; the machine is asked for each by its number:
%2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="228"/>
        <source>Tool Library</source>
        <translation>Tool Library</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow.cpp" line="228"/>
        <source>Tool library file unreadable</source>
        <translation>Tool library file unreadable</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="303"/>
        <source>Error %1: %2</source>
        <translation>Error %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="306"/>
        <source>Alarm %1: %2</source>
        <translation>Alarm %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="309"/>
        <source>Hold %1: %2</source>
        <translation>Hold %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="312"/>
        <source>Door %1: %2</source>
        <translation>Door %1: %2</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="323"/>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="325"/>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <location filename="../../shell/mainwindow_alerts.cpp" line="327"/>
        <source>Door</source>
        <translation>Door</translation>
    </message>
    <message>
        <source>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Start the job with these tools?</source>
        <translation>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Start the job with these tools?</translation>
    </message>
    <message>
        <source>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Send the job to the machine with these tools?</source>
        <translation>The job cuts each toolpath with the tool the project keeps, not with the library&apos;s tool as it is now; the machine is asked for each by its number:
%1
Send the job to the machine with these tools?</translation>
    </message>
    <message>
        <source>Send File</source>
        <translation>Send File</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>There is nothing to export: the toolpaths of the drawing&apos;s shapes are disabled. Choose Disable again on a toolpath in the toolpath list to enable it.</source>
        <translation>There is nothing to export: the toolpaths of the drawing&apos;s shapes are disabled. Choose Disable again on a toolpath in the toolpath list to enable it.</translation>
    </message>
</context>
<context>
    <name>MaterialLibrary</name>
    <message>
        <location filename="../../app/datafilereason.cpp" line="14"/>
        <source>%1 could not be opened: %2</source>
        <translation>%1 could not be opened: %2</translation>
    </message>
    <message>
        <location filename="../../app/datafilereason.cpp" line="20"/>
        <source>%1, line %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <location filename="../../app/materiallibrary.cpp" line="289"/>
        <source>%1 holds no material library.</source>
        <translation>%1 holds no material library.</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevicejson.cpp" line="313"/>
        <source>%1 holds no device settings.</source>
        <translation>%1 holds no device settings.</translation>
    </message>
    <message>
        <location filename="../../devices/laserdevicejson.cpp" line="306"/>
        <source>not a JSON document</source>
        <translation>not a JSON document</translation>
    </message>
</context>
<context>
    <name>MaterialParameterForm</name>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="96"/>
        <source>吹气</source>
        <translation>Air</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="53"/>
        <source>图像模式</source>
        <translation>Image Mode</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="60"/>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="64"/>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="70"/>
        <source>线条间隔</source>
        <translation>Line Interval</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="71"/>
        <source>线段间距</source>
        <translation>Line Spacing</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="83"/>
        <source>过扫描</source>
        <translation>Overscan</translation>
    </message>
    <message>
        <location filename="../../laser/materialparameterform.cpp" line="98"/>
        <source>新闻打印</source>
        <translation>Newsprint</translation>
    </message>
</context>
<context>
    <name>PaletteCNC</name>
    <message>
        <location filename="../../design/palettecnc.cpp" line="158"/>
        <source>Set Stock</source>
        <translation>Set Stock</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="159"/>
        <source>Tool Library</source>
        <translation>Tool Library</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="160"/>
        <source>Toolpath Generator</source>
        <translation>Toolpath Generator</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="161"/>
        <location filename="../../design/palettecnc.cpp" line="259"/>
        <source>Toolpath</source>
        <translation>Toolpath</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="251"/>
        <source>A selected shape already has the toolpath %1. A shape has one toolpath: &quot;%2&quot; takes its place, or Cancel keeps it.</source>
        <translation>A selected shape already has the toolpath %1. A shape has one toolpath: &quot;%2&quot; takes its place, or Cancel keeps it.</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="254"/>
        <source>%1 selected shapes already have a toolpath (%2). A shape has one toolpath: &quot;%3&quot; takes their place, or Cancel keeps theirs.</source>
        <translation>%1 selected shapes already have a toolpath (%2). A shape has one toolpath: &quot;%3&quot; takes their place, or Cancel keeps theirs.</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="261"/>
        <source>Replace the toolpath?</source>
        <translation>Replace the toolpath?</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="263"/>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="244"/>
        <source>&quot;%1&quot;</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../../design/palettecnc.cpp" line="257"/>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>The toolpath was not renamed</source>
        <translation>The toolpath was not renamed</translation>
    </message>
    <message>
        <source>The toolpath was not copied</source>
        <translation>The toolpath was not copied</translation>
    </message>
    <message>
        <source>Its shapes lie inside a block or a text, whose pieces are not copied apart.</source>
        <translation>Its shapes lie inside a block or a text, whose pieces are not copied apart.</translation>
    </message>
</context>
<context>
    <name>PaletteCardPrivate</name>
    <message>
        <location filename="../../design/palettecard.cpp" line="30"/>
        <source>连接设备</source>
        <translation>Connect Device</translation>
    </message>
</context>
<context>
    <name>PaletteLaser</name>
    <message>
        <location filename="../../design/palettelaser.cpp" line="111"/>
        <source>Update Overlay</source>
        <translation>Update Overlay</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="112"/>
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="113"/>
        <source>Fast move</source>
        <translation>Fast move</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="114"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../design/palettelaser.cpp" line="115"/>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
</context>
<context>
    <name>PaletteMove</name>
    <message>
        <location filename="../../design/palettemove.cpp" line="146"/>
        <source>机器坐标</source>
        <translation>Machine Position</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="147"/>
        <source>XY步距（mm）</source>
        <translation>XY Step (mm)</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="148"/>
        <source>Z步距（mm）</source>
        <translation>Z Step (mm)</translation>
    </message>
    <message>
        <location filename="../../design/palettemove.cpp" line="149"/>
        <source>速度（mm/s）</source>
        <translation>Speed (mm/s)</translation>
    </message>
</context>
<context>
    <name>ProduceSettingsExpand</name>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="31"/>
        <source>线条雕刻</source>
        <translation>Line Engrave</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="32"/>
        <source>线条切割</source>
        <translation>Line Cut</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="33"/>
        <source>填充雕刻</source>
        <translation>Fill Engrave</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="34"/>
        <source>图片雕刻</source>
        <translation>Image Engrave</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="64"/>
        <source>(no thickness)</source>
        <translation>(no thickness)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="136"/>
        <source>耗材参数</source>
        <translation>Material Settings</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="137"/>
        <source>耗材</source>
        <translation>Material</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="138"/>
        <source>厚度</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="139"/>
        <source>加工模式</source>
        <translation>Process</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="140"/>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="141"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="142"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingsexpand.cpp" line="143"/>
        <source>应用到层</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>ProduceSettingsSider</name>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="192"/>
        <source>图层参数</source>
        <translation>Layer Settings</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="193"/>
        <source>材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="194"/>
        <source>图层色值</source>
        <translation>Layer Color</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="195"/>
        <source>图层名称</source>
        <translation>Layer Name</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="196"/>
        <source>加工模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="197"/>
        <source>速度(mm/s)</source>
        <translation>Speed (mm/s)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="198"/>
        <source>最大功率(100%)</source>
        <translation>Max Power (%)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="199"/>
        <source>线条间隔(mm)</source>
        <translation>Line Interval (mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="200"/>
        <source>图像模式</source>
        <translation>Image Mode</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="201"/>
        <source>Z轴偏移</source>
        <translation>Z Offset</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="202"/>
        <source>过切</source>
        <translation>Overcut</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="203"/>
        <source>过扫描</source>
        <translation>Overscan</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="204"/>
        <source>桥设置</source>
        <translation>Bridges</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="205"/>
        <source>桥尺寸(mm)</source>
        <translation>Bridge Size (mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="206"/>
        <source>均匀间隔(mm)</source>
        <translation>Bridge Spacing (mm)</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="207"/>
        <source>气体辅助</source>
        <translation>Air Assist</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="211"/>
        <source>图像</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="213"/>
        <source>线条</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../../laser/producesettingssider.cpp" line="213"/>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
</context>
<context>
    <name>PropertiesPanel</name>
    <message>
        <location filename="../../design/propertiespanel.cpp" line="77"/>
        <source>Produce Preview</source>
        <translation>Produce Preview</translation>
    </message>
</context>
<context>
    <name>SampleImage</name>
    <message>
        <location filename="../../preview/cameraalignproduce.cpp" line="386"/>
        <source>Sample image</source>
        <translation>Sample image</translation>
    </message>
</context>
<context>
    <name>TextWidget</name>
    <message>
        <location filename="../../design/textwidget.cpp" line="106"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="107"/>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="108"/>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="109"/>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="110"/>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="111"/>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="35"/>
        <source>Lorem ipsum dolor sit amet, consectetur adipiscing elit</source>
        <translation>Lorem ipsum dolor sit amet, consectetur adipiscing elit</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="115"/>
        <source>Regular</source>
        <translation>Regular</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="116"/>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../../design/textwidget.cpp" line="117"/>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
</context>
<context>
    <name>ToolpathForm</name>
    <message>
        <source>The depth was not changed</source>
        <translation>The depth was not changed</translation>
    </message>
    <message>
        <source>No stock is set up yet, so its top and bottom are not known. Set it up with Set Stock on the CNC palette, then try again.</source>
        <translation>No stock is set up yet, so its top and bottom are not known. Set it up with Set Stock on the CNC palette, then try again.</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="235"/>
        <source>The start depth (%1 %3) lies below the maximum depth (%2 %3): the passes would go up. Make the maximum depth the larger one.</source>
        <translation>The start depth (%1 %3) lies below the maximum depth (%2 %3): the passes would go up. Make the maximum depth the larger one.</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="241"/>
        <source>The tool %1 has a diameter of 0: no path can be cut with it. Choose another tool.</source>
        <translation>The tool %1 has a diameter of 0: no path can be cut with it. Choose another tool.</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="244"/>
        <source>The tool %1 has a step-down (cut depth) of 0: it would never reach the depth. Choose another tool.</source>
        <translation>The tool %1 has a step-down (cut depth) of 0: it would never reach the depth. Choose another tool.</translation>
    </message>
    <message>
        <location filename="../../pagekit/toolpathform.cpp" line="258"/>
        <source>No toolpath was made</source>
        <translation>No toolpath was made</translation>
    </message>
    <message>
        <source>The selection holds an open path, whose ends do not meet: it has no inside or outside for the cutter to keep to. Choose the contour on the line (the middle picture) to cut along it, or close the path first.</source>
        <translation>The selection holds an open path, whose ends do not meet: it has no inside or outside for the cutter to keep to. Choose the contour on the line (the middle picture) to cut along it, or close the path first.</translation>
    </message>
    <message>
        <source>The selection holds an open path, whose ends do not meet: it has no inside to clear. Close the path first, or give it a contour on the line.</source>
        <translation>The selection holds an open path, whose ends do not meet: it has no inside to clear. Close the path first, or give it a contour on the line.</translation>
    </message>
    <message>
        <source>Choose a tool</source>
        <translation>Choose a tool</translation>
    </message>
    <message>
        <source>No tool is chosen. Choose a tool.</source>
        <translation>No tool is chosen. Choose a tool.</translation>
    </message>
    <message>
        <source>The tool %1 is no longer in the tool library. Choose a tool.</source>
        <translation>The tool %1 is no longer in the tool library. Choose a tool.</translation>
    </message>
    <message>
        <source>A toolpath needs a name: type one.</source>
        <translation>A toolpath needs a name: type one.</translation>
    </message>
    <message>
        <source>Another toolpath of this drawing is named &quot;%1&quot;: give this one a name of its own.</source>
        <translation>Another toolpath of this drawing is named &quot;%1&quot;: give this one a name of its own.</translation>
    </message>
    <message>
        <source>The toolpath is no longer in the drawing: an undo or another project took it away.</source>
        <translation>The toolpath is no longer in the drawing: an undo or another project took it away.</translation>
    </message>
    <message>
        <source>The toolpath was not changed</source>
        <translation>The toolpath was not changed</translation>
    </message>
</context>
<context>
    <name>ToolpathTreeView</name>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="15"/>
        <source>Bring to front</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="15"/>
        <source>Send to back</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="16"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="16"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="17"/>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="17"/>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../../design/toolpathtreeview.cpp" line="18"/>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>VeltraController</name>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="137"/>
        <source>The controller cannot be reached through %1: choose its USB or serial port.</source>
        <translation>The controller cannot be reached through %1: choose its USB or serial port.</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="197"/>
        <source>Connection successful</source>
        <translation>Connection successful</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="197"/>
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="214"/>
        <source>Homing done</source>
        <translation>Homing done</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="214"/>
        <source>Homing failed</source>
        <translation>Homing failed</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="219"/>
        <source>Focusing done</source>
        <translation>Focusing done</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="219"/>
        <source>Focusing failed</source>
        <translation>Focusing failed</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="353"/>
        <source>The job did not reach the controller: %1</source>
        <translation>The job did not reach the controller: %1</translation>
    </message>
    <message>
        <location filename="../../devices/veltracontroller.cpp" line="183"/>
        <source>The controller does not answer.</source>
        <translation>The controller does not answer.</translation>
    </message>
</context>
<context>
    <name>DlgToolEdit</name>
    <message>
        <source>The tool %1 was changed or taken out of the tool library while this form was open, and nothing was written over. Open the tool again to change it as it is now.</source>
        <translation>The tool %1 was changed or taken out of the tool library while this form was open, and nothing was written over. Open the tool again to change it as it is now.</translation>
    </message>
    <message>
        <source>The tool was not kept</source>
        <translation>The tool was not kept</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>New Tool</source>
        <translation>New Tool</translation>
    </message>
    <message>
        <source>Edit Tool</source>
        <translation>Edit Tool</translation>
    </message>
    <message>
        <source>Tool Number</source>
        <translation>Tool Number</translation>
    </message>
    <message>
        <source>Cut Depth</source>
        <translation>Cut Depth</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Line Space</source>
        <translation>Line Space</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Incision Rate</source>
        <translation>Incision Rate</translation>
    </message>
    <message>
        <source>Feed Rate</source>
        <translation>Feed Rate</translation>
    </message>
    <message>
        <source>Tool Name</source>
        <translation>Tool Name</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>inch/min</source>
        <translation>inch/min</translation>
    </message>
</context>
<context>
    <name>ToolpathTreeViewModel</name>
    <message>
        <source>%1 (disabled)</source>
        <translation>%1 (disabled)</translation>
    </message>
    <message>
        <source>Left out of the job. Choose Disable again to enable it.</source>
        <translation>Left out of the job. Choose Disable again to enable it.</translation>
    </message>
</context>
</TS>
