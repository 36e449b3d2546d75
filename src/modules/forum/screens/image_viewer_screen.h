#pragma once
// The full-screen viewer of one forum picture: fetched with the forum's
// identity (on the platform only), fitted whole, zoomed with the wheel or a
// pinch and moved by dragging, never below the fitted size nor above five
// times; a double click zooms 2.5 times around the point and back.
#include <QCoroTask>
#include <QImage>
#include <QTransform>
#include <QWidget>
#include <optional>

class AppContext;
class QLabel;
class QVariantAnimation;
class Spinner;

class ImageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ImageCanvas(QWidget *parent = nullptr);
    void setImage(std::optional<QImage> image); // none: loading; null image: broken
    const QTransform &transform() const { return m_t; }
    void setTransform(const QTransform &t);
    bool isBroken() const { return m_image && m_image->isNull(); }
    bool hasImage() const { return m_image && !m_image->isNull(); }
    QVariantAnimation *animation() const { return m_anim; }
    // The double tap at `pos` (view coordinates).
    void doubleTapAt(const QPointF &pos);

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void zoomAround(qreal factor, const QPointF &at);
    std::optional<QImage> m_image;
    QTransform m_t;
    QTransform m_from;
    QTransform m_to;
    QPointF m_lastPos;
    QVariantAnimation *m_anim;
};

class ImageViewerScreen : public QWidget {
    Q_OBJECT
public:
    ImageViewerScreen(AppContext &ctx, QString adresaImagine, QString numeFisier, QWidget *parent = nullptr);
    ImageCanvas *canvas() const { return m_canvas; }
    bool isLoading() const { return m_loading; }

private:
    QCoro::Task<void> loadTask();
    AppContext &m_ctx;
    QString m_url;
    bool m_loading = true;
    ImageCanvas *m_canvas;
    Spinner *m_spinner;
};
