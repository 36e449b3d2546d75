#pragma once
// Loading the registry's report 400 into the server for the selected school
// year, separately for the beginning and the end of the year, seeing what
// each moment holds and deleting a moment's import.
#include "modules/statistici/screens/stat_import_screen.h"

class QComboBox;
class QPushButton;

class ImportStat400Screen : public StatImportScreen {
    Q_OBJECT
public:
    explicit ImportStat400Screen(AppContext &ctx, QWidget *parent = nullptr);

    QString moment() const { return m_moment; }
    void setMoment(const QString &moment);
    // "început de an" / "sfârșit de an".
    static QString _momLabel(const QString &moment);
    // The count of the chosen moment.
    qint64 _nrImportat() const;
    // The confirmation's text for a reading.
    QString confirmare(const StatImport::Citire &c) const;

    QCoro::Task<void> _import();
    QCoro::Task<void> _stergeAn();

protected:
    void redraw() override;
    QCoro::Task<void> _incarcaStatus() override;

private:
    struct Moment {
        qint64 nr = 0;
        std::optional<QString> ultim;
        QLabel *icon = nullptr;
        QLabel *line = nullptr;
        QLabel *last = nullptr;
    };
    Moment &stare(const QString &moment) { return moment == QLatin1String("inceput") ? m_inceput : m_sfarsit; }
    const Moment &stare(const QString &moment) const
    {
        return moment == QLatin1String("inceput") ? m_inceput : m_sfarsit;
    }
    QString m_moment = QStringLiteral("sfarsit");
    Moment m_inceput;
    Moment m_sfarsit;
    RequestGeneration m_statusGen;
    QComboBox *m_combo = nullptr;
    QPushButton *m_importBtn = nullptr;
    QPushButton *m_deleteBtn = nullptr;
};
