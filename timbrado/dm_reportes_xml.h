#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"
#include "reportes/sql_agente_client.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

class ClientDataSet;
class ILogBitacora;

// The payroll period whose receipts are stamped.
struct PeriodoTimbrado final
{
    int tipo = 0;
    int year = 0;
    int numero = 0;
};

// What the receipt data generator reads of the session, the stamping module and the catalogues.
struct ContextoReportesXML final
{
    std::function<OleVariant()> empresa;
    // Every active value of the session, as the report runs send them.
    std::function<void(VelaParams &)> cargaActivosTodos;
    std::function<PeriodoTimbrado()> periodoActivo;
    // The active legal entity's code.
    std::function<QString()> razonSocial;
    // The session's confidentiality levels (blank: none) and their "IN" list.
    std::function<QString()> confidencialidad;
    std::function<QString()> confidencialidadListaIN;
    // Global setting 275 (ConsiderarTransferidos).
    std::function<bool()> considerarTransferidos;
    // The condition of the employees chosen for stamping over the given column ("X IN (...) OR X
    // IN (...)"); blank when every employee is stamped. Raises "No hay recibos por timbrar" when
    // a choice was made and holds no one.
    std::function<QString(const QString &columna)> filtroEmpleados;
    // The condition (QU_FILTRO) of a stored condition's code; blank when there is none.
    std::function<QString(const QString &codigo)> filtroCondicion;
    // The employees that the session's user has in charge as supervisor (a packet with
    // CB_CODIGO), for the listings of the supervisors' classification; none: no such list.
    std::function<OleVariant()> empleadosSupervisor;
    // The conditions' catalogue, for the description of the run; may be null.
    const ClientDataSet *condiciones = nullptr;
    ContextoReporte contextoReporte;
    // Where a failed run's text goes; may be null.
    ILogBitacora *log = nullptr;
};

// The parameters of the supervisors module's list of a supervisor's employees on a date, with no
// employee filter.
VelaParams parametrosEmpleadosSupervisor(DateTime fecha);

// Runs a stored listing through the application server: its definition becomes a query
// description (the items, the stamping filters of the active period, legal entity,
// confidentiality levels and chosen employees), the server runs it, and the rows come back
// sorted by the report's orders. Each run starts from the definition again.
//
// Every condition that holds an OR goes in parentheses of its own, so that the conditions the
// server joins with AND keep their meaning whatever its grammar does.
class DmReportGenerator
{
public:
    static constexpr int kMaxParametros = 10;

    explicit DmReportGenerator(ContextoReportesXML contexto);
    virtual ~DmReportGenerator();
    DmReportGenerator(const DmReportGenerator &) = delete;
    DmReportGenerator &operator=(const DmReportGenerator &) = delete;

    // False when the report is missing, its parameters are refused, the server failed (its text
    // in errorServidor() and the log) or the query gave no rows.
    bool generaReporte(int reporte);

    // "V_EMP_TIMB" when the company counts its transferred employees, else "COLABORA".
    QString getTablaOrigen() const;
    const SQLAgenteClient &sqlAgente() const { return m_agente; }
    const QString &nombreReporte() const { return m_nombreReporte; }
    // The server's text of the last failed run; empty when it ran (with or without rows).
    const QString &errorServidor() const { return m_errorServidor; }
    VelaClientDataSet &cdsReporte() { return m_reporte; }
    VelaClientDataSet &cdsCampoRep() { return m_campoRep; }
    VelaClientDataSet &cdsResultados() { return m_resultados; }
    const VelaParams &params() const { return m_params; }
    const QString &filtroFormula() const { return m_filtroFormula; }

protected:
    virtual void alCargarReporte(bool encontrado);
    // After the description is complete, before anything is sent to the server.
    virtual void antesDeGenerar() {}
    virtual void alGenerarResultado(bool ok);
    // The one exit of a failure's text.
    virtual void reportaError(const QString &texto);

    // The items of the loaded report, by kind.
    std::vector<CampoListado *> m_campos;
    std::vector<GrupoOpciones *> m_grupos;
    bool m_soloTotales = false;
    SQLAgenteClient m_agente;

private:
    bool cargaReporte(int reporte);
    bool preparaParametros(OleVariant &parametros);
    void preparaAgente(const OleVariant &parametros);
    void agregaFiltrosTimbrado();
    void agregaListaSupervisor();
    void agregaParametrosServidor();
    bool generaResultados();

    ContextoReportesXML m_contexto;
    VelaClientDataSet m_reporte;
    VelaClientDataSet m_campoRep;
    VelaClientDataSet m_resultados;
    VelaParams m_params;
    std::vector<std::shared_ptr<CampoMaster>> m_items;
    std::vector<CampoMaster *> m_parametros;
    std::vector<OrdenOpciones *> m_orden;
    std::vector<FiltroOpciones *> m_filtros;
    DatosImpresion m_datosImpresion;
    QString m_nombreReporte;
    int m_codigoReporte = 0;
    QString m_filtroFormula;
    QString m_filtroDescrip;
    QString m_errorServidor;
};

// The stamping's generator: the result of a run is a data set of its own whose fields are the
// server's result columns, each labelled with its report column's title; those titles are the
// attribute names of the receipts sent to the stamping service, so two titles that give one
// attribute name refuse the run before the query is sent.
class DmReportesXML final : public DmReportGenerator
{
public:
    using DmReportGenerator::DmReportGenerator;

    // The number of rows of the run, 0 when it did not run or gave none; nombre is the report's
    // name, empty when there is no such report. A report that is not a listing raises
    // "El Reporte %d No Es Un Listado".
    int procesar(const QString &empresa, int reporte, QString &nombre);
    // Whether the run succeeded (a query without rows does not), and its rows.
    bool procesarToleraVacio(const QString &empresa, int reporte, QString &nombre, int &count);
    // The result of the last run; empty fields when it failed.
    VelaClientDataSet &resultado() { return *m_resultado; }

protected:
    void alCargarReporte(bool encontrado) override;
    void antesDeGenerar() override;
    void alGenerarResultado(bool ok) override;

private:
    // The items that make the result's fields, in order: the last group's header items in
    // totals-only mode with two groups or more, then the columns; the separator lines never.
    std::vector<CampoOpciones *> itemsResultado() const;

    std::unique_ptr<VelaClientDataSet> m_resultado = std::make_unique<VelaClientDataSet>();
    QString m_empresa;
    QString m_reportName;
};

} // namespace cardo
