#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace cardo {

class DmReportes;
class VelaGrid;

// What the report picker reads of the rest of the program.
struct ServiciosLookupReporte final
{
    // The report classifications (name and code) and the group's rights mask on one.
    std::function<QList<std::pair<QString, int>>()> clasificaciones;
    std::function<int(int clasifi)> derechosClasifi;
};

// "Seleccione el Reporte": one report of a classification, chosen by name among those the base
// filter lets through (listings and forms unless told otherwise). A classification the user may
// not consult keeps the list shown before it.
class FormaLookupReporte final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50051;
    static QString filtroOmision() { return QStringLiteral("(RE_TIPO=0 or RE_TIPO=1)"); }

    FormaLookupReporte(DmReportes &dm, ServiciosLookupReporte servicios, QWidget *parent = nullptr);
    ~FormaLookupReporte() override;

    // The base filter of the list (a filter of the data set's fields).
    const QString &filtro() const { return m_filtro; }
    void setFiltro(const QString &filtro) { m_filtro = filtro; }
    void setTablaPrincipalVisible(bool visible);

    int numReporte() const { return m_numReporte; }
    const QString &nomReporte() const { return m_nomReporte; }

    QComboBox *tablas() const { return m_tablas; }
    QLineEdit *buscaNombre() const { return m_busca; }
    QToolButton *buscaBtn() const { return m_buscaBtn; }
    VelaGrid *grid() const { return m_grid; }

    // Reads the chosen classification's reports (after its consult right).
    void cargaClasificacion();
    void aplicaFiltro();
    void accept() override;
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    DmReportes &m_dm;
    ServiciosLookupReporte m_servicios;
    QList<std::pair<QString, int>> m_clasificaciones;
    QString m_filtro;
    int m_numReporte = 0;
    QString m_nomReporte;
    bool m_tablaVisible = true;
    QComboBox *m_tablas;
    QLineEdit *m_busca;
    QToolButton *m_buscaBtn;
    VelaGrid *m_grid;
};

// Shows the picker with the base filter given (the default's when empty); true on OK with the
// chosen report's number and name.
bool escogeReporteLookup(DmReportes &dm, ServiciosLookupReporte servicios, int &numero, QString &nombre,
                         const QString &filtro = {}, bool tablaPrincipal = true);

} // namespace cardo
