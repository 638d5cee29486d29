#pragma once

#include "foundation/client_data_set.h"
#include "reportes/definicion_irapida.h"
#include "reportes/definicion_listado.h"
#include "reportes/fast_form.h"
#include "reportes/puerto_impresion.h"
#include "reportes/sql_agente_client.h"
#include "reportes/widgets/corrida_listado.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cardo {

class DmReportes;

// What a quick-print run reads of the session, the machine and the user.
struct ContextoCorridaIRapida final
{
    ContextoCorridaListado corrida;
    PuertosImpresion puertos;
    // The printers of the catalogue, by name, and the codes of one of them.
    std::function<QStringList()> impresoras;
    std::function<CodigosImpresora(const QString &nombre)> codigosImpresora;
    // The preview of the prepared engine: true when the user closed it with "Imprimir".
    std::function<bool(FastForm &motor)> preliminar;
    // The busy window of a follow-on run ("Imprimiendo Reportes"): shown while the guard lives.
    std::function<std::shared_ptr<void>(const QString &texto)> ocupado;
    // The closing notice of a follow-on run: "Impresión Terminada" titled "Impresión".
    std::function<void(const QString &titulo, const QString &texto)> informa;
};

// "Por Hoja" (0): the reports' records interleaved; "Por Reporte" (1): one report after another.
enum class OrganizacionSubsecuentes : quint8 { osPorHoja, osPorReporte };

// A quick-print report ready for the engine: its header's settings, its fields by band, its
// groups and its rows (its own copy). The engine's settings point into it, so it does not move.
class ReporteIRapida final
{
public:
    ReporteIRapida(const ReporteIRapida &) = delete;
    ReporteIRapida &operator=(const ReporteIRapida &) = delete;
    ReporteIRapida() = default;

    int codigo = 0;
    QString puerto;
    QString impresora;
    OpcionesFastForm opciones;
    CodigosImpresora codigos;
    CamposIRapida campos;
    DefinicionListado items;
    SQLAgenteClient agente;
    ClientDataSet datos;
    QStringList subsecuentes;
    OrganizacionSubsecuentes organizacion = OrganizacionSubsecuentes::osPorHoja;

    // Lays the report on the engine.
    void preparaMotor(FastForm &motor);
    // Without the printer's codes: for an output that takes only the text.
    void quitaCodigos();
};

// The settings of the report data module's edited header for a quick print.
void leeEncabezadoIRapida(const ClientDataSet &encabezado, ReporteIRapida &reporte);

// Runs the quick-print reports of the report data module: the query of one report, its print
// (or preview), and the follow-on runs of a report with follow-on reports.
class CorridaIRapida final
{
public:
    CorridaIRapida(DmReportes &dm, ContextoCorridaIRapida contexto);

    // The query of the edited header with the fields and items given: the report with its rows,
    // or none when the query gave no rows (after the filters' message in error). CICLO formulas
    // that are not valid refuse before any query.
    std::unique_ptr<ReporteIRapida> consulta(const CamposIRapida &campos, const DefinicionListado &items,
                                             QString &error);
    // Prints the report through its port; with preview, first through the preview, printing only
    // when the user asks for it. False when nothing was printed.
    bool imprime(ReporteIRapida &reporte, bool preview);
    // The edited report followed by the reports of its list, by report or interleaved by record;
    // "Impresión Terminada" at the end, also after a failure (which is raised after it).
    void imprimeSubsecuentes(const CamposIRapida &campos, const DefinicionListado &items,
                             const QString &lista, OrganizacionSubsecuentes organizacion);

    // The report numbers of a follow-on list; "La lista de reportes subsecuentes es inválida" for an
    // entry that is not a whole number.
    static QList<int> numerosSubsecuentes(const QString &lista);
    // The interleaved order of a run: for each record of the leader (the first report) in turn,
    // every report that has a record there; each pair is (report, record from 0).
    static std::vector<std::pair<int, int>> ordenPorHoja(const std::vector<int> &registros);

private:
    std::unique_ptr<ReporteIRapida> consultaGuardado(int reporte, QString &error);
    void porReporte(std::unique_ptr<ReporteIRapida> primero, const QString &lista);
    void porHoja(std::unique_ptr<ReporteIRapida> primero, const QList<int> &numeros);

    DmReportes &m_dm;
    ContextoCorridaIRapida m_contexto;
};

} // namespace cardo
