// Plain integer enumerations shared by the drawing core, file formats, job writers, canvas and settings.
#pragma once

#include <cstdint>

// Every enumeration is a signed 32-bit integer: the numbers are written to project, DXF and job files and to
// the device settings, so the values are fixed. A fixed underlying type also lets a caller hold a value that
// has no enumerator here (an unknown code read from a file) without undefined behaviour.
namespace RS2 {

// Returned by each entity's rtti(); 21 to 25 are the dimension kinds that no class returns.
enum EntityType : std::int32_t {
    EntityUnknown = 0,
    EntityContainer = 1,
    EntityBlock = 2,
    EntityInsert = 4,
    EntityGraphic = 5,
    EntityPoint = 6,
    EntityLine = 7,
    EntityBezier = 8,
    EntityPolyline = 9,
    EntityPolybezier = 10,
    EntityCharacter = 11,
    EntityArc = 13,
    EntityCircle = 14,
    EntityEllipse = 15,
    EntitySolid = 17,
    EntityConstructionLine = 18,
    EntityMText = 19,
    EntityText = 20,
    EntityDimAligned = 21,
    EntityDimLinear = 22,
    EntityDimRadial = 23,
    EntityDimDiametric = 24,
    EntityDimAngular = 25,
    EntityHatch = 27,
    EntityImage = 28,
    EntitySpline = 29,
    EntitySplinePoints = 30,
    EntityOverlayBox = 31,
    EntityPreview = 32,
    EntityPattern = 33,
    EntitySelectedOverlayBox = 35,
    EntityGroup = 36,
    EntityClipart = 37,
    EntityHighlight = 41
};

// Bits of the 32-bit flag word shared by entities, undoables, colours, pens and polyline data.
enum Flags : std::int32_t {
    FlagUndone = 0x1,
    FlagVisible = 0x2,
    FlagByLayer = 0x4,
    FlagByBlock = 0x8,
    FlagInvalid = 0x80,
    FlagSelected = 0x100,
    FlagClosed = 0x200,
    FlagTemporary = 0x400,
    FlagProcessed = 0x800,
    FlagStartpointSelected = 0x1000,
    FlagEndpointSelected = 0x2000,
    FlagHighlighted = 0x4000,
    FlagTransparent = 0x8000,
    FlagEditable = 0x20000
};

// How far a container iteration descends into child containers; any other value yields no entity.
enum ResolveLevel : std::int32_t {
    ResolveNone = 0,
    ResolveAllButInserts = 1,
    ResolveAllButTexts = 2,
    ResolveAllButTextImage = 3,
    ResolveAll = 4
};

// Drawing unit ("$INSUNITS").
enum Unit : std::int32_t {
    None = 0,
    Inch = 1,
    Foot = 2,
    Mile = 3,
    Millimeter = 4,
    Centimeter = 5,
    Meter = 6,
    Kilometer = 7,
    Microinch = 8,
    Mil = 9,
    Yard = 10,
    Angstrom = 11,
    Nanometer = 12,
    Micron = 13,
    Decimeter = 14,
    Decameter = 15,
    Hectometer = 16,
    Gigameter = 17,
    Astro = 18,
    Lightyear = 19,
    Parsec = 20
};

// Number format of linear values; only scientific and decimal produce text.
enum LinearFormat : std::int32_t {
    Scientific = 0,
    Decimal = 1,
    Engineering = 2,
    Architectural = 3,
    Fractional = 4,
    ArchitecturalMetric = 5
};

// Dash pattern of a pen; each name follows the DXF line type it is written as.
enum LineType : std::int32_t {
    LineByBlock = -2, // "ByBlock"
    LineByLayer = -1, // "ByLayer"
    NoPen = 0,        // written as "CONTINUOUS"
    SolidLine = 1,    // "CONTINUOUS"
    DotLine = 2,      // "DOT"
    DotLineTiny = 3,  // "DOTTINY"
    DotLine2 = 4,     // "DOT2"
    DotLineX2 = 5,    // "DOTX2"
    DashLine = 6,     // "DASHED"
    DashLineTiny = 7, // "DASHEDTINY"
    DashLine2 = 8,    // "DASHED2"
    DashLineX2 = 9,   // "DASHEDX2"
    DashDotLine = 10, // "DASHDOT"
    DashDotLineTiny = 11,
    DashDotLine2 = 12,
    DashDotLineX2 = 13,
    DivideLine = 14, // "DIVIDE"
    DivideLineTiny = 15,
    DivideLine2 = 16,
    DivideLineX2 = 17,
    CenterLine = 18, // "CENTER"
    CenterLineTiny = 19,
    CenterLine2 = 20,
    CenterLineX2 = 21,
    BorderLine = 22, // "BORDER"
    BorderLineTiny = 23,
    BorderLine2 = 24,
    BorderLineX2 = 25
};

// Line weight in hundredths of a millimetre: the 24 standard DXF weights and three special values.
enum LineWidth : std::int32_t {
    Width00 = 0,
    Width01 = 5,
    Width02 = 9,
    Width03 = 13,
    Width04 = 15,
    Width05 = 18,
    Width06 = 20,
    Width07 = 25,
    Width08 = 30,
    Width09 = 35,
    Width10 = 40,
    Width11 = 50,
    Width12 = 53,
    Width13 = 60,
    Width14 = 70,
    Width15 = 80,
    Width16 = 90,
    Width17 = 100,
    Width18 = 106,
    Width19 = 120,
    Width20 = 140,
    Width21 = 158,
    Width22 = 200,
    Width23 = 211,
    WidthByLayer = -1,
    WidthByBlock = -2,
    WidthDefault = -3
};

// How the painter renders an entity's path.
enum PaintStyle : std::int32_t { PaintByLayer = -2, Fill = 0, Outline = 1, FillAndOutline = 2 };

// Ordering of children by position; other values keep the order.
enum SpaceType : std::int32_t { SpaceNone = 0, SpaceHorizontal = 1, SpaceVertical = 2 };

// File format of the document's open, save and export operations.
enum FormatType : std::int32_t {
    FormatNone = 0,
    FormatDXF1 = 1,
    FormatDXF = 2,
    FormatDXF_AC1018 = 3,
    FormatDXF_AC1015 = 4,
    FormatDXF_AC1014 = 5,
    FormatDXF_AC1009 = 6,
    FormatDWG = 7,
    FormatLFF = 8,
    FormatCXF = 9,
    FormatSVG = 12,
    FormatKEP = 13
};

// Mode of an engrave layer: even layer ids carry line or fill, the paired odd id carries image.
enum EngraveMode : std::int32_t { EngraveLine = 0, EngraveFill = 1, EngraveImage = 2 };

// Dithering of image layers; any other value dithers like Floyd-Steinberg.
enum DitheringMode : std::int32_t {
    DitherAtkinson = 0,
    DitherJarvisJudiceNinke = 1,
    DitherRandom = 2,
    DitherStucki = 3,
    DitherOrdered = 4,
    DitherNewsprint = 5, // default of a new engrave configuration
    DitherNone = 6,
    DitherFloydSteinberg = 7,
    DitherBurkes = 8,
    DitherSierra2 = 9,
    DitherSierra3 = 10,
    DitherSierraLite = 11
};

// Grey formula of the image processing.
enum FormulaMode : std::int32_t { FormulaAverage = 0, FormulaWeighted = 1, FormulaLuma = 2, FormulaCustom = 3 };

// Where a G-code job's coordinates start.
enum CutOrigin : std::int32_t {
    CutOriginCurrent = 0,
    CutOriginUser = 1,
    CutOriginAbsolute = 2 // default
};

// Anchor of the job on its bounding rectangle: column (n - 1) mod 3, row (n - 1) div 3, rows in screen order.
enum JobOrigin : std::int32_t {
    JobOriginTopLeft = 1,
    JobOriginTopCenter = 2,
    JobOriginTopRight = 3,
    JobOriginMiddleLeft = 4,
    JobOriginCenter = 5,
    JobOriginMiddleRight = 6,
    JobOriginBottomLeft = 7, // default
    JobOriginBottomCenter = 8,
    JobOriginBottomRight = 9
};

// Kind of machine work.
enum ProcessType : std::int32_t {
    ProcessCNC = 0,
    ProcessLaser = 1 // default
};

// XY zero reference of the CNC stock.
enum StockZeroXY : std::int32_t { StockZeroCenter = 0, StockZeroFrontLeft = 1 };

// Z zero reference of the CNC stock.
enum StockZeroZ : std::int32_t { StockZeroTop = 0, StockZeroBottom = 1 };

// How a toolpath's features were chosen.
enum FeaturesMode : std::int32_t { FeaturesSelection = 0, FeaturesByLayer = 1 };

// Side of a contour cut.
enum ContourDirection : std::int32_t { ContourOutside = 0, ContourOnPath = 1, ContourInside = 2 };

// Pocket clearing pattern.
enum PocketDirection : std::int32_t { PocketScanFill = 0, PocketOffsetFill = 1 };

// Value type of a drawing variable.
enum VariableType : std::int32_t {
    VariableString = 0,
    VariableInt = 1,
    VariableDouble = 2,
    VariableVector = 3,
    VariableVoid = 4
};

// --- Canvas and tools ---

// Type of a canvas tool: the user interface asks for tools by these numbers, so the values are fixed.
enum ActionType : std::int32_t {
    ActionNone = 0,
    ActionDefault = 1,
    ActionFileImportDXF = 12,
    ActionFileExportDXF = 13,
    ActionFileExportKEP = 14,
    ActionFileExportSVG = 15,
    ActionFileExportGCode = 16,
    ActionFileExportVeltra = 17,
    ActionFileExportPosition = 18,
    ActionEditKillAllActions = 20,
    ActionEditUndo = 21,
    ActionEditRedo = 22,
    ActionEditCopy = 25,
    ActionEditPaste = 27,
    ActionEditGroup = 28,
    ActionZoomIn = 48,
    ActionZoomOut = 49,
    ActionZoomAuto = 50,
    ActionZoomPan = 52,
    ActionZoomPage = 55,
    ActionSelectAll = 61,
    ActionDrawCircle = 73,
    ActionDrawEllipse = 84,
    ActionDrawImage = 93,
    ActionDrawLine = 94,
    ActionDrawLineRectangle = 107,
    ActionDrawLineTriangle = 108,
    ActionDrawBezier = 113,
    ActionDrawBezierHeart = 114,
    ActionDrawText = 120,
    ActionDrawClipart = 121,
    ActionDrawPotrace = 122,
    ActionModifyDeleteQuick = 141,
    ActionModifyMove = 144,
    ActionModifyRotate = 146,
    ActionModifyScale = 148,
    ActionModifyMirror = 150,
    ActionModifyOffset = 166,
    ActionModifyAlign = 168,
    ActionModifySpace = 169,
    ActionModifyBoolean = 170,
    ActionModifyArray = 171,
    ActionModifyArrayCircular = 172,
    ActionModifyRefPoint = 173,
    ActionLayerActivate = 198,
    ActionLayerModifyName = 199,
    ActionLayerModifyMode = 200,
    ActionLayerModifyImageMode = 201,
    ActionLayerModifySpeed = 202,
    ActionLayerModifyPower = 203,
    ActionLayerModifyIndex = 204,
    ActionLayerModifyUseZOffset = 205,
    ActionLayerModifyZOffset = 206,
    ActionLayerModifyNegativeImage = 207,
    ActionLayerDelete = 208,
    ActionLayerToggleView = 209,
    ActionLayerToggleOutput = 210,
    ActionEngraveLayerChange = 211,
    ActionLibraryInsert = 240,
    ActionDeviceMove = 247,
    ActionDeviceModifyCutOrigin = 248,
    ActionDeviceModifyJobOrigin = 249,
    ActionDeviceModifyProcessType = 250,
    ActionPathContour = 251,
    ActionPathPocket = 252
};

// Layers of a view to paint again.
enum RedrawMethod : std::int32_t {
    RedrawBackground = 1, // page, grid, device overlay
    RedrawOverlay = 2,    // highlight, preview, snap indicator, rulers
    RedrawDrawing = 4,
    RedrawCursor = 8,
    RedrawAll = 0xffff
};

// A view's overlay containers, painted in this order.
enum OverlayGraphics : std::int32_t { OverlayHighlight = 0, ActionPreview = 1, Snapper = 2 };

// Cursor shapes; the numbers follow the toolkit's cursor shapes, with the canvas's own above them.
enum CursorType : std::int32_t {
    ArrowCursor = 0,
    UpArrowCursor = 1,
    CrossCursor = 2,
    WaitCursor = 3,
    IbeamCursor = 4,
    SizeVerCursor = 5,
    SizeHorCursor = 6,
    SizeBDiagCursor = 7,
    SizeFDiagCursor = 8,
    SizeAllCursor = 9,
    BlankCursor = 10,
    SplitVCursor = 11,
    SplitHCursor = 12,
    PointingHandCursor = 13,
    ForbiddenCursor = 14,
    WhatsThisCursor = 15,
    BusyCursor = 16,
    OpenHandCursor = 17,
    ClosedHandCursor = 18,
    // While the default tool drags an entity it has just picked; drawn as the arrow.
    PickMoveCursor = 29,
    RotateCursor = 30,
    LocationCursor = 32,
    BezierPenCursor = 33
};

// Isometric crosshair orientation; values above 2 are treated as 0.
enum CrosshairType : std::int32_t { LeftCrosshair = 0, TopCrosshair = 1, RightCrosshair = 2 };

// Mouse buttons of a canvas event (bits).
enum MouseButtons : std::int32_t { NoButton = 0, LeftButton = 1, RightButton = 2, MidButton = 4 };

// Keyboard modifiers of a canvas event (bits).
enum Modifiers : std::int32_t {
    NoModifier = 0,
    ShiftModifier = 1,
    ControlModifier = 2,
    AltModifier = 4,
    MetaModifier = 8
};

// Snap restriction of the snap mode.
enum SnapRestriction : std::int32_t {
    RestrictNothing = 0,
    RestrictHorizontal = 1,
    RestrictVertical = 2,
    RestrictOrthogonal = 3
};

enum ZoomDirection : std::int32_t { In = 0, Out = 1 };

enum Axis : std::int32_t { OnlyX = 0, OnlyY = 1, Both = 2 };

// Painter drawing mode; stored only.
enum DrawingMode : std::int32_t { ModeFull = 0 };

// When a text or insert builds its children.
enum UpdateMode : std::int32_t { NoUpdate = 0, Update = 1, PreviewUpdate = 2 };

} // namespace RS2
