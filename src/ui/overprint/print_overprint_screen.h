#pragma once
// The print screen of an overprint document (a diploma, a professional or a
// competence certificate): the server's page shown as an image, a pad that
// shifts the text in 0.5 mm steps onto the blank, the school's stored
// offsets, and the two outputs, direct printing at 100 % on A4 and export to
// a file. One engine; a family description gives the titles, sides, hints,
// preference and server calls that differ.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "documents/overprint/overprint.h"
#include "ui/unsaved_changes.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AppContext;
class ApiService;
class DebounceTimer;
class MessageBar;
class QCheckBox;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

struct OverprintFamilyDesc {
    Overprint::Familie familie = Overprint::Familie::diplome;
    QString subtip;
    QString titluPrefix;
    QStringList sideCaptions; // one per side; empty for one-sided families
    QStringList sectionTitles;
    QString hint;
    QString upperNote;
    QString printLine;
    QString printButton; // the side is appended for two-sided families
    QString exportButton;
    QString exportLine; // "" for none
    QString noteBg;
    QString noteFaraBg;
    QString printFile;    // "diploma_print_fata" (+ side + ".pdf")
    QString exportPrefix; // "diploma_"
    QString fallbackNume; // "diploma"
    QString layoutKey;    // the layout editor's pushed screen
    QString baseRoute;    // "" while the family's register has no route
    // The export opens a temporary copy and keeps a second one in Downloads.
    bool exportWithCopy = false;
    std::function<bool()> readUpper;
    std::function<QCoro::Task<QByteArray>(ApiService &, qint64 id, int side, double ox, double oy, bool bg, bool grid, bool upper)> pdf;
    std::function<QCoro::Task<json::object>(ApiService &)> calibrareGet;
    std::function<QCoro::Task<void>(ApiService &, double, double, double, double)> calibrareSet;

    bool twoSided() const { return !sideCaptions.isEmpty(); }
};

namespace OverprintFamilies {
OverprintFamilyDesc diplome();
OverprintFamilyDesc atestat();
OverprintFamilyDesc certLing(const QString &subtip);
} // namespace OverprintFamilies

class OverprintPrintScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    OverprintPrintScreen(AppContext &ctx, OverprintFamilyDesc desc, json::object row, QWidget *parent = nullptr);
    ~OverprintPrintScreen() override;

    // The offsets differ from the school's calibration as read or last saved.
    bool hasUnsavedChanges() const override;

    // --- state, for the screen's tests ---
    int side() const { return m_side; }
    double ox(int side) const { return side == 2 ? m_ox2 : m_ox1; }
    double oy(int side) const { return side == 2 ? m_oy2 : m_oy1; }
    bool background() const { return m_bg; }
    bool grid() const { return m_grid; }
    bool upper() const { return m_upper; }
    bool previewLoading() const { return m_previewLoading; }
    bool busy() const { return m_busy; }
    bool calibrareCitita() const { return m_calibOk; }
    std::optional<QString> previewError() const { return m_previewError; }
    const QByteArray &previewPng() const { return m_png; }
    quint64 requestCount() const { return m_requests; }
    qint64 _id() const;
    MessageBar *bar() const { return m_bar; }

    void setSide(int side);
    // An arrow of the pad: dx, dy in steps of 0.5 mm on the page.
    void _bump(double dx, double dy);
    void reset();
    void setBackground(bool on);
    void setGrid(bool on);
    QCoro::Task<void> _refreshPreview();
    QCoro::Task<void> _salveazaCalibrare();
    QCoro::Task<void> _loadCalibrare();
    QCoro::Task<std::optional<QString>> _alegeImprimanta();
    QCoro::Task<void> _printDirect();
    QCoro::Task<void> _exportPdf();
    // The folder of the export copy: Downloads when it takes a file, else Documents.
    static QString _folderExport();
    // The copy of the last certificate export ("" for none).
    QString lastCopy() const { return m_copy; }
    void openLayoutEditor();

    static QString _scurt(QString text);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _initPrefs();
    QCoro::Task<void> exportWithCopy();
    void _scheduleRefresh();
    QWidget *_panou();
    QWidget *_padDirectional();
    QWidget *_previewArea();
    void refresh();
    void showImage();
    void setBusy(bool on);
    void placeVeil();

    AppContext &m_ctx;
    OverprintFamilyDesc m_desc;
    json::object m_row;
    int m_side = 1;
    bool m_bg = true;
    bool m_grid = true;
    bool m_upper = false;
    bool m_previewLoading = false;
    bool m_busy = false;
    bool m_calibOk = false;
    std::optional<QString> m_previewError;
    QByteArray m_png;
    quint64 m_requests = 0;
    quint64 m_inFlight = 0;
    double m_ox1 = 0, m_oy1 = 0, m_ox2 = 0, m_oy2 = 0;
    std::array<double, 4> m_stored{};
    std::unique_ptr<DebounceTimer> m_refreshTimer;

    MessageBar *m_bar = nullptr;
    QToolButton *m_reload = nullptr;
    QList<QPushButton *> m_sideButtons;
    QLabel *m_sideCaption = nullptr;
    QLabel *m_xy = nullptr;
    QLabel *m_calibError = nullptr;
    QPushButton *m_calibRetry = nullptr;
    QPushButton *m_save = nullptr;
    QCheckBox *m_bgSwitch = nullptr;
    QCheckBox *m_gridSwitch = nullptr;
    QLabel *m_upperNote = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_export = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_reveal = nullptr;
    QString m_copy;
    QWidget *m_area = nullptr;
    QStackedWidget *m_areaStack = nullptr;
    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsPixmapItem *m_pixmap = nullptr;
    QWidget *m_veil = nullptr;
    QLabel *m_errorText = nullptr;
};
