#pragma once
// The completeness card of the portfolio page: folded, the global figure, its
// bar, one chip per section and the missing counts; unfolded, every section's
// kinds with their state and a shortcut for what is missing (generate from the
// kind's template, or upload a scan). The card only shows the server's figures
// and asks its page to act through its signals.
#include "modules/portofoliu/portofoliu_stadiu.h"

#include <boost/json.hpp>

#include <QColor>
#include <QList>
#include <QWidget>

class ExpandableCard;

namespace json = boost::json;

// The colour of a completeness band (red, orange, green), shared with the
// status page.
QColor culoareBanda(PortofoliuStadiu::Banda b);
// The icons of the status card and page (check, cross, empty circle, plus,
// warning), added to the registry once.
void iconiteStadiu();

class PortofoliuStadiuCard : public QWidget {
    Q_OBJECT
public:
    PortofoliuStadiuCard(const json::object &stadiu, const QList<json::object> &sabloane, QWidget *parent = nullptr);

    ExpandableCard *card() const { return m_card; }
    bool isExpanded() const;
    void setExpanded(bool on);

Q_SIGNALS:
    // Generate the kind of this template.
    void genereazaCerut(json::object sablon);
    // Upload a scan of this kind.
    void incarcaCerut(QString cod, QString denumire);
    // Open the status page.
    void paginaCeruta();

private:
    QWidget *tipRow(const json::object &tip, const QList<json::object> &sabloane);

    ExpandableCard *m_card;
};
