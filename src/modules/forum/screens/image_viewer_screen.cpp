// The picture viewer. The transform maps the fitted picture's view
// coordinates; it stays within scale 1..5 and keeps the picture over the
// view, so the fitted state is exactly the identity.
#include "modules/forum/screens/image_viewer_screen.h"

#include "core/session/app_context.h"
#include "modules/forum/forum_thread.h"
#include "modules/forum/screens/forum_common.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

// Draws one picture through a view-space transform that the wheel, pinch, drag, keys and double
// tap all change. Direct moves go through setTransform, which stops a running animation and clamps
// the result; a double tap blends from m_from to m_to instead. The screen builds the bar and the
// canvas, then starts loadTask, whose outcome reaches the canvas through setImage. Until then the
// canvas holds no image and paints plain black under the spinner.
ImageCanvas::ImageCanvas(QWidget *parent)
    : QWidget(parent)
    , m_anim(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("forumImagineCanvas"));
    setAccessibleName(QStringLiteral("Imagine"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_anim->setDuration(250);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    // The curve is applied by the interpolation itself (ease-out cubic).
    m_anim->setEasingCurve(QEasingCurve::Linear);
    // Each tick recomputes m_t from the two endpoints, so m_from and m_to must both be set before
    // the animation starts.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = Forum::interpolate(m_from, m_to, v.toReal());
        update();
    });
    // Land on m_to itself, so no rounding from the last tick is carried into later moves. Stopping
    // the animation early does not emit finished, so a drag that interrupts the zoom is not
    // overwritten here.
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        m_t = m_to;
        update();
    });
}

void ImageCanvas::setImage(std::optional<QImage> image)
{
    m_image = std::move(image);
    update();
}

void ImageCanvas::setTransform(const QTransform &t)
{
    // Without the stop, the next tick would replace the new transform with an interpolated one.
    m_anim->stop();
    m_t = Forum::clampTransform(t, size());
    update();
}

void ImageCanvas::doubleTapAt(const QPointF &pos)
{
    m_anim->stop();
    // Taken from what is on screen now, even halfway through an earlier zoom, so a second double
    // tap goes on without a jump.
    m_from = m_t;
    m_to = Forum::doubleTapTarget(m_t, pos);
    m_anim->start();
}

void ImageCanvas::zoomAround(qreal factor, const QPointF &at)
{
    // Scale about `at`: p' = at + factor * (T(p) - at).
    QTransform z(factor, 0, 0, factor, at.x() * (1 - factor), at.y() * (1 - factor));
    // Qt applies the left operand first, so z acts on view coordinates after m_t. With factor 2 at
    // x = 100 the offset is 100 * (1 - 2) = -100: the point shown at 100 goes to 200 - 100 = 100
    // and stays put, unless the clamp then shifts the picture.
    setTransform(m_t * z);
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_image)
        return;
    // A null image marks a failed load. The icon is drawn before the transform is set, so zooming
    // does not move it.
    if (m_image->isNull()) {
        const QColor pale(255, 255, 255, 138);
        p.drawPixmap(QRect(width() / 2 - 32, height() / 2 - 32, 64, 64), Icons::pixmap(QStringLiteral("brokenImage"), pale, 64));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The fitted rectangle is in view coordinates, which is why the identity shows the whole
    // picture: 4000x2000 in a 1000x800 view gives 1000x500 with 150 pixels free above and below.
    const QSize fitted = m_image->size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0, fitted.width(), fitted.height());
    p.setTransform(m_t);
    p.drawImage(target, *m_image);
}

void ImageCanvas::wheelEvent(QWheelEvent *e)
{
    // A usual wheel notch is 120 units. Two notches give 1.2^2 = 1.44, and fine-grained wheels
    // give fractional steps. A purely horizontal scroll gives 0 and changes nothing.
    const qreal steps = e->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    zoomAround(std::pow(1.2, steps), e->position());
    e->accept();
}

void ImageCanvas::mousePressEvent(QMouseEvent *e)
{
    m_lastPos = e->position();
    setFocus();
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPointF d = e->position() - m_lastPos;
    m_lastPos = e->position();
    // The translation comes after m_t, so the picture follows the pointer pixel for pixel at any
    // scale.
    setTransform(m_t * QTransform::fromTranslate(d.x(), d.y()));
}

void ImageCanvas::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        doubleTapAt(e->position());
}

bool ImageCanvas::event(QEvent *e)
{
    if (e->type() == QEvent::NativeGesture) {
        auto *g = static_cast<QNativeGestureEvent *>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports the change since its last event, so 0.05 means a factor of 1.05.
            zoomAround(1.0 + g->value(), g->position());
            return true;
        }
    }
    return QWidget::event(e);
}

void ImageCanvas::keyPressEvent(QKeyEvent *e)
{
    // Keys have no pointer position, so they work around the middle of the view. The factors 1.25
    // and 0.8 are reciprocal: plus then minus restores the scale unless a limit cut one of them.
    const QPointF centre(width() / 2.0, height() / 2.0);
    if (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)
        zoomAround(1.25, centre);
    else if (e->key() == Qt::Key_Minus)
        zoomAround(0.8, centre);
    else if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        doubleTapAt(centre);
    else
        QWidget::keyPressEvent(e);
}

ImageViewerScreen::ImageViewerScreen(AppContext &ctx, QString adresaImagine, QString numeFisier, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_url(std::move(adresaImagine))
    , m_canvas(new ImageCanvas)
{
    setObjectName(QStringLiteral("forumImageViewer"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#forumImageViewer { background: black; }"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("forumImagineBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("QWidget#forumImagineBar { background: rgba(0,0,0,222); }"));
    bar->setFixedHeight(52);
    auto *bl = Layouts::hbox(bar, {8, 0, 12, 0});
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("forumImagineInapoi"));
    back->setToolTip(QStringLiteral("Înapoi"));
    back->setIcon(Icons::icon(QStringLiteral("back"), Qt::white));
    back->setAutoRaise(true);
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, [this] {
        // Pops only while this screen is the current one, so a late click cannot close another
        // screen.
        if (Router *r = Router::instance(); r && r->currentScreen() == this)
            r->pop();
    });
    bl->addWidget(back);
    auto *name = new Label;
    name->setObjectName(QStringLiteral("forumImagineNume"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("color: white; font-size: 13px;"));
    name->setToolTip(numeFisier);
    name->setText(name->fontMetrics().elidedText(numeFisier, Qt::ElideRight, 900));
    name->setProperty("fullText", numeFisier);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bl->addWidget(name, 1);
    l->addWidget(bar);
    l->addWidget(m_canvas, 1);
    m_spinner = new Spinner(40, Qt::white);
    auto *cl = new QVBoxLayout(m_canvas);
    cl->addWidget(m_spinner, 0, Qt::AlignCenter);
    setFocusProxy(m_canvas);
    loadTask();
}

QCoro::Task<void> ImageViewerScreen::loadTask()
{
    // The fetch may finish after the screen is gone, so self is checked before any member is
    // touched again.
    QPointer<ImageViewerScreen> self(this);
    m_loading = true;
    m_spinner->show();
    std::optional<ImageFetch::Result> r;
    if (auto service = Forum::api(m_ctx)) {
        auto task = ImageFetch::fetch(m_ctx.api().network(), service->resolve(m_url), m_ctx.api().server(), service->authHeaders());
        r = co_await std::move(task);
    }
    if (!self)
        co_return;
    m_loading = false;
    m_spinner->hide();
    // Without a service r stays empty and a null image is passed: the canvas then shows the broken
    // icon instead of staying in its loading state.
    m_canvas->setImage(r ? r->image : QImage());
}
