// A row of text tabs with an accent bar under the current one that grows, slides and shrinks.
#include "flupivot.h"

#include <QCursor>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

#include "flupivotmodel.h"
#include "flupivotprivate.h"
#include "flupivotstyle.h"
#include "flupivotview.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// The selectors match the object names that the constructor gives the pivot and its view, so a
// rename there must be repeated here.
const char* const kPivotTemplate = "#FluPivot{background:transparent;}#ListView{background:%1;}";
const char* const kPivotListBackground[2] = {"#F7F7F7", "#363636"};
constexpr int kPivotHeight = 40;
constexpr int kPivotStartPixelSize = 20;
constexpr qreal kPivotLetterSpacing = 0.5;
constexpr int kPivotBoldWeight = 700;
constexpr double kPivotOvershootResistance = 0.35;
constexpr double kPivotOvershootTime = 0.5;
} // namespace

FluPivot::FluPivot(QWidget* parent) : QWidget(parent), d(std::make_unique<FluPivotPrivate>(this))
{
    FluScale::setFixedHeight(this, kPivotHeight);
    setObjectName(QStringLiteral("FluPivot"));
    setMouseTracking(true);
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });

    // Until pivotStyle is assigned below, the view runs with a null style pointer, which its own
    // methods check for.
    d->view = new FluPivotView(this);
    d->view->setObjectName(QStringLiteral("ListView"));
    d->view->setMinimumHeight(0);
    d->view->setFlow(QListView::LeftToRight);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->model = new FluPivotModel(this);
    d->view->setModel(d->model);
    d->style = new FluPivotStyle(d->view->style());
    // One style per pivot, going with it.
    d->style->setParent(this);
    d->view->setStyle(d->style);
    // QWidget::style() returns a plain QStyle, so the view gets this typed pointer to reach the
    // current index, the pressed index and the mark colour.
    d->view->pivotStyle = d->style;

    QFont viewFont = font();
    viewFont.setLetterSpacing(QFont::AbsoluteSpacing, kPivotLetterSpacing);
    viewFont.setPixelSize(kPivotStartPixelSize);
    d->view->setFont(viewFont);

    // The row scrolls sideways by dragging, with overshoot.
    QWidget* viewport = d->view->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    // With no delay the press reaches the list at once instead of being held back while the
    // scroller waits to see whether a drag begins.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, kPivotOvershootResistance);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollTime, kPivotOvershootTime);
    properties.setScrollMetric(QScrollerProperties::FrameRate, QVariant::fromValue(QScrollerProperties::Fps60));
    scroller->setScrollerProperties(properties);
    // The state signal carries no position, so the pressed tab is looked up from the cursor.
    // Dragging matches neither branch and keeps the pressed colour; coasting or coming to rest
    // clears it.
    connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Pressed)
            d->style->pressedIndex = d->view->indexAt(d->view->viewport()->mapFromGlobal(QCursor::pos()));
        else if (state == QScroller::Inactive || state == QScroller::Scrolling)
            d->style->pressedIndex = QModelIndex();
        d->view->viewport()->update();
    });

    // The order matters: both the comparison and the animation need the old currentIndex, so it is
    // overwritten only after them. A click on the tab already marked emits pivotClicked but not
    // pCurrentIndexChanged.
    connect(d->view, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() != d->style->currentIndex)
            emit pCurrentIndexChanged();
        d->view->doCurrentIndexChangedAnimation(index);
        d->style->currentIndex = index.row();
        emit pivotClicked(index.row());
    });
    connect(d->view, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { emit pivotDoubleClicked(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    applyStyleSheet();
}

FluPivot::~FluPivot() = default;

// The view moves its current index along when rows before it go, while the style holds a plain
// number. With tabs A, B, C and C marked, removing A leaves the view at row 1 and the style at 2,
// so the bar slides to C's new place and the style takes 1.
void FluPivotPrivate::_checkCurrentIndex()
{
    const QModelIndex current = view->currentIndex();
    // An invalid index has row -1, the style's initial value for no mark, so adding tabs while
    // none is current stops here.
    if (current.row() == style->currentIndex)
        return;
    // The animation reads the old currentIndex to choose between growing, sliding and shrinking,
    // so the new row is stored afterwards.
    view->doCurrentIndexChangedAnimation(current);
    style->currentIndex = current.row();
    emit q_ptr->pCurrentIndexChanged();
}

void FluPivot::appendPivot(const QString& text)
{
    d->model->appendPivot(text);
    d->_checkCurrentIndex();
}

void FluPivot::removePivot(const QString& text)
{
    d->model->removePivot(text);
    d->_checkCurrentIndex();
}

void FluPivot::setCurrentIndex(int index)
{
    // Only the upper end is tested, so negative values pass on purpose. In an empty pivot the
    // count is 0 and index 0 is ignored.
    if (index >= d->model->getPivotListCount())
        return;
    // A negative row yields an invalid index, which the animation takes as the request to shrink
    // the bar away.
    const QModelIndex tab = d->model->index(index, 0);
    d->view->doCurrentIndexChangedAnimation(tab);
    if (tab.row() != d->style->currentIndex)
        emit pCurrentIndexChanged();
    d->style->currentIndex = index;
}

// Reads the view's current index, not the style's copy; with no current tab the row is -1.
int FluPivot::getCurrentIndex() const { return d->view->currentIndex().row(); }

void FluPivot::setTextPixelSize(int size)
{
    if (size < 1)
        return;
    // The ratio is read once so that text size and letter spacing use the same scale. At 1.5 the
    // spacing becomes 0.75 pixels.
    const float r = FluScale::ratio();
    d->textPixelSize = FluScale::scaled(size, r);
    // This starts from the pivot's own font, not from the one the view has now, so the letter
    // spacing must be set again.
    QFont viewFont = font();
    viewFont.setWeight(static_cast<QFont::Weight>(kPivotBoldWeight));
    viewFont.setLetterSpacing(QFont::AbsoluteSpacing, r * kPivotLetterSpacing);
    viewFont.setPixelSize(d->textPixelSize);
    d->view->setFont(viewFont);
    emit pTextPixelSizeChanged();
}

int FluPivot::getTextPixelSize() const { return d->textPixelSize; }

void FluPivot::setPivotSpacing(int spacing)
{
    if (spacing < 0)
        return;
    d->style->pivotSpacing = spacing;
    // The style hands out the spacing as a metric while tabs are measured. Changing the field
    // tells the view nothing, so a new layout is needed for the tab widths to follow.
    d->view->doItemsLayout();
    emit pPivotSpacingChanged();
}

int FluPivot::getPivotSpacing() const { return d->style->pivotSpacing; }

void FluPivot::setMarkWidth(int width)
{
    if (width < 0)
        return;
    d->view->markWidth = FluScale::scaled(width);
    d->view->viewport()->update();
    emit pMarkWidthChanged();
}

int FluPivot::getMarkWidth() const { return d->view->markWidth; }

void FluPivot::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    // The text varies only with the theme index, so the template and that index are its whole key.
    // Another value put into the template would have to join the key.
    FluStyleSheet::apply(
        this, FluStyleSheet::cached({kPivotTemplate, {theme}}, [&] {
            return QString::fromLatin1(kPivotTemplate).arg(FluStyleSheet::argb(kPivotListBackground[theme]));
        }));
}
