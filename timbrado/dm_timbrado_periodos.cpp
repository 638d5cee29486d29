#include "timbrado/dm_timbrado.h"

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/field_events.h"
#include "foundation/listas_fijas.h"

namespace cardo {

namespace {

// The texts of the general queries of the period status; the server knows them as templates.
const char *const kSqlPeriodosAfectados =
    "select PERIODO.PE_YEAR AS Year, PERIODO.PE_TIPO AS Tipo, PERIODO.PE_NUMERO AS Numero, PERIODO.PE"
    "_DESCRIP AS Nombre, PE_FEC_INI as Inicial, PE_FEC_FIN as Final, PE_FEC_PAG as Pago, 1 as Frecuen"
    "cia, PE_USO + 1 as Uso, 0 as INCLUIR, RPATRON.RS_CODIGO, RS_NOMBRE, PERIODO.PE_YEAR, PERIODO.PE_"
    "TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUMERO, PE_DESCRIP, StatusPeriodo.PE_STATUS, StatusPerio"
    "do.PE_TIMBRO, StatusPeriodo.PendientesTotal as PORTIMBRAR, StatusPeriodo.NoSeTimbran, PE_FEC_INI"
    ", PE_FEC_FIN, PE_FEC_PAG, count(*) as PE_NUM_EMP, sum(NO_PERCEPC) as PE_TOT_PER, sum(NO_DEDUCCI)"
    " as PE_TOT_DED, sum(NO_NETO) as PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC, StatusPeriod"
    "o.TimbradasTotal as TIMBRADOS from PERIODO join NOMINA on NOMINA.PE_YEAR = PERIODO.PE_YEAR and N"
    "OMINA.PE_TIPO = PERIODO.PE_TIPO and NOMINA.PE_NUMERO = PERIODO.PE_NUMERO join TPERIODO on TP_TIP"
    "O = PERIODO.PE_TIPO join RPATRON on RPATRON.TB_CODIGO = NOMINA.CB_PATRON join RSOCIAL on RSOCIAL"
    ".RS_CODIGO = RPATRON.RS_CODIGO join (select PE_YEAR, PE_TIPO, PE_NUMERO, PE_STATUS, PE_TIMBRO, P"
    "endientesTotal, TimbradasTotal, NoSeTimbran from dbo.Periodo_GetStatusTimbrado(%1, %2, %3, '%4')"
    ") StatusPeriodo on StatusPeriodo.PE_YEAR = PERIODO.PE_YEAR and StatusPeriodo.PE_TIPO = PERIODO.P"
    "E_TIPO and StatusPeriodo.PE_NUMERO = PERIODO.PE_NUMERO where PERIODO.PE_STATUS >= %5 and PERIODO"
    ".PE_YEAR = %6 and PERIODO.PE_TIPO = %7 and PERIODO.PE_NUMERO = %8 group by RPATRON.RS_CODIGO, RS"
    "_NOMBRE, PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUMERO, PE_DESCRIP,"
    " StatusPeriodo.PE_STATUS, StatusPeriodo.PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_USO, S"
    "tatusPeriodo.PendientesTotal, StatusPeriodo.TimbradasTotal, StatusPeriodo.NoSeTimbran, PERIODO.P"
    "E_CON_STA, PERIODO.PE_CON_FEC order by PE_FEC_PAG desc";
const char *const kSqlPeriodosAfectadosTotal =
    "select PERIODO.PE_YEAR AS Year, PERIODO.PE_TIPO AS Tipo, PERIODO.PE_NUMERO AS Numero, PERIODO.PE"
    "_DESCRIP AS Nombre, PE_FEC_INI as Inicial, PE_FEC_FIN as Final, PE_FEC_PAG as Pago, 1 as Frecuen"
    "cia, 0 as INCLUIR, PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUMERO, P"
    "E_DESCRIP, PE_STATUS, PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_NUM_EMP - (select NoSeTi"
    "mbran from DBO.Periodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_NUMERO, ''"
    ")) as PE_NUM_EMP, PE_TOT_PER, PE_TOT_DED, PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC, (s"
    "elect timbradas from DBO.Periodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_"
    "NUMERO, '')) as PE_TIMBRADAS, (select PorTimbrar from DBO.Periodo_GetStatusTimbrado(PERIODO.PE_Y"
    "EAR, PERIODO.PE_TIPO, PERIODO.PE_NUMERO, '')) as PE_PORTIMBRAR, (select NoSeTimbran from DBO.Per"
    "iodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_NUMERO, '')) as PE_NOSETIMBR"
    "AN from PERIODO join NOMINA on NOMINA.PE_YEAR = PERIODO.PE_YEAR and NOMINA.PE_TIPO = PERIODO.PE_"
    "TIPO and NOMINA.PE_NUMERO = PERIODO.PE_NUMERO join TPERIODO on TP_TIPO = PERIODO.PE_TIPO where P"
    "E_STATUS >= %1 and PERIODO.PE_YEAR = %2 and PERIODO.PE_TIPO = %3 and PERIODO.PE_NUMERO = %4 and "
    "PE_TIM_CHK = 'S' group by PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NU"
    "MERO, PE_DESCRIP, PE_STATUS, PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_NUM_EMP, PE_TOT_P"
    "ER, PE_TOT_DED, PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC order by PERIODO.PE_NUMERO";
const char *const kSqlStatusRazonSocial =
    "select pendientes,timbradas,PendientesTotal, TimbradoPendientes, CancelacionPendiente ,Timbradas"
    "Total, NoSeTimbran from dbo.Periodo_GetStatusTimbrado_RazonSocial( %1, %2, %3, '%4', '%5' )";
const char *const kSqlPorTimbrarRazonSocial =
    "select PendientesTotal from dbo.Periodo_GetStatusTimbrado_Timbrar_ValidarRS( %1, %2, %3, '%4', '"
    "%5', %6 )";

const QString kErrorPeriodosAfectados = QStringLiteral("Error al consultar periodos afectados");

// The lowest status of a period whose receipts may be stamped (calculated in full).
constexpr int kStatusPeriodoTimbrable = 3;

// A text for the inside of the quotes of a query: its quotes doubled.
QString dentroDeComillas(const QString &texto)
{
    QString doble = texto;
    doble.replace(u'\'', QStringLiteral("''"));
    return doble;
}

// "Semanal #5 del 2026" when the period has no description.
void completaNombre(ClientDataSet &ds)
{
    Field &nombre = ds.field(QStringLiteral("Nombre"));
    if (!nombre.asString().trimmed().isEmpty()) {
        return;
    }
    ds.edit();
    nombre.setAsString(
        QStringLiteral("%1 #%2 del %3")
            .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, ds.field(QStringLiteral("Tipo")).asInteger()))
            .arg(ds.field(QStringLiteral("Numero")).asInteger())
            .arg(ds.field(QStringLiteral("Year")).asInteger()));
    ds.post();
}

} // namespace

int DmTimbrado::frecuenciaPago() const
{
    const PeriodoTimbradoActivo periodo =
        m_ctx.periodoActivo ? m_ctx.periodoActivo() : PeriodoTimbradoActivo();
    if (m_ctx.globalBooleano && m_ctx.globalBooleano(kGlobalFrecuenciaPorDias)) {
        const std::optional<int> dias =
            m_ctx.diasTipoPeriodo ? m_ctx.diasTipoPeriodo(periodo.tipo) : std::nullopt;
        if (!dias) {
            return 1;
        }
        if (*dias > 16) {
            return 5;
        }
        if (*dias >= 13) {
            return 4;
        }
        if (*dias >= 11) {
            return 3;
        }
        if (*dias >= 8) {
            return 2;
        }
        if (*dias >= 2) {
            return 1;
        }
        return 7;
    }
    switch (periodo.clasificacion) {
    case 0:
        return 7;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
        return 2;
    default:
        return 1;
    }
}

void DmTimbrado::leePeriodosAfectados(VelaClientDataSet &ds)
{
    const PeriodoTimbradoActivo p = m_ctx.periodoActivo ? m_ctx.periodoActivo() : PeriodoTimbradoActivo();
    const QString confidencialidad =
        dentroDeComillas(m_ctx.confidencialidad ? m_ctx.confidencialidad() : QString());
    try {
        ds.setData(consultaGeneral(QString::fromUtf8(kSqlPeriodosAfectados)
                                       .arg(p.year)
                                       .arg(p.tipo)
                                       .arg(p.numero)
                                       .arg(confidencialidad)
                                       .arg(kStatusPeriodoTimbrable)
                                       .arg(p.year)
                                       .arg(p.tipo)
                                       .arg(p.numero),
                                   kErrorPeriodosAfectados));
        const ClientDataSet::ControlsDisabled apagados(ds);
        const int frecuencia = frecuenciaPago();
        for (ds.first(); !ds.eof(); ds.next()) {
            completaNombre(ds);
            const QString razon = dentroDeComillas(ds.field(QStringLiteral("RS_CODIGO")).asString());
            ClientDataSet status;
            status.setData(consultaGeneral(QString::fromUtf8(kSqlStatusRazonSocial)
                                               .arg(p.year)
                                               .arg(p.tipo)
                                               .arg(p.numero)
                                               .arg(confidencialidad, razon),
                                           kErrorPeriodosAfectados));
            ClientDataSet porTimbrar;
            porTimbrar.setData(consultaGeneral(QString::fromUtf8(kSqlPorTimbrarRazonSocial)
                                                   .arg(p.year)
                                                   .arg(p.tipo)
                                                   .arg(p.numero)
                                                   .arg(confidencialidad, razon)
                                                   .arg(kStatusPeriodoTimbrable),
                                               kErrorPeriodosAfectados));
            ds.edit();
            if (status.isEmpty()) {
                ds.field(QStringLiteral("TIMBRADOS")).setAsInteger(0);
                ds.field(QStringLiteral("PE_NUM_EMP")).setAsInteger(0);
            } else {
                status.first();
                ds.field(QStringLiteral("TIMBRADOS"))
                    .setAsInteger(status.field(QStringLiteral("TimbradasTotal")).asInteger());
                ds.field(QStringLiteral("PE_NUM_EMP"))
                    .setAsInteger(ds.field(QStringLiteral("PE_NUM_EMP")).asInteger() -
                                  status.field(QStringLiteral("NoSeTimbran")).asInteger());
            }
            ds.field(QStringLiteral("Frecuencia")).setAsInteger(frecuencia);
            porTimbrar.first();
            ds.field(QStringLiteral("PORTIMBRAR"))
                .setAsInteger(porTimbrar.isEmpty()
                                  ? 0
                                  : porTimbrar.field(QStringLiteral("PendientesTotal")).asInteger());
            ds.post();
        }
        ds.mergeChangeLog();
        ds.first();
    } catch (const DataSetError &) {
        throw;
    } catch (const Error &e) {
        throw DataSetError(QStringLiteral("%1: %2").arg(kErrorPeriodosAfectados, e.message()));
    }
}

void DmTimbrado::leePeriodosAfectadosTotal(VelaClientDataSet &ds)
{
    const PeriodoTimbradoActivo p = m_ctx.periodoActivo ? m_ctx.periodoActivo() : PeriodoTimbradoActivo();
    try {
        ds.setData(consultaGeneral(QString::fromUtf8(kSqlPeriodosAfectadosTotal)
                                       .arg(kStatusPeriodoTimbrable)
                                       .arg(anio)
                                       .arg(p.tipo)
                                       .arg(p.numero),
                                   kErrorPeriodosAfectados));
        for (ds.first(); !ds.eof(); ds.next()) {
            completaNombre(ds);
        }
        ds.mergeChangeLog();
        ds.first();
    } catch (const DataSetError &) {
        throw;
    } catch (const Error &e) {
        throw DataSetError(QStringLiteral("%1: %2").arg(kErrorPeriodosAfectados, e.message()));
    }
}

void DmTimbrado::conectaPeriodos()
{
    const auto siTiene = [](VelaClientDataSet &ds, const char *campo, const auto &aplica) {
        if (ds.findField(QLatin1String(campo)) != nullptr) {
            aplica(QLatin1String(campo));
        }
    };
    for (const char *nombre : {"cdsNominasXYear", "cdsNominasXYearAProcesar", "cdsErroresGeneral"}) {
        dataSet(QLatin1String(nombre)).alCrearCampos = [siTiene](VelaClientDataSet &ds) {
            for (const char *campo : {"Pago", "Pago_Ajuste", "Inicial", "Final"}) {
                siTiene(ds, campo, [&ds](const QString &c) { ds.maskFecha(c); });
            }
            siTiene(ds, "PE_TIPO", [&ds](const QString &c) { ds.listaFija(c, ListasFijas::lfTipoPeriodo); });
        };
    }
    const QString kEnteros = QStringLiteral("#,0;-#,0");
    dataSet(QStringLiteral("cdsSaldoTimbrado")).alCrearCampos = [siTiene, kEnteros](VelaClientDataSet &ds) {
        for (const char *campo : {"SALDO_INI", "CARGOS", "ABONOS", "SALDO_FIN"}) {
            siTiene(ds, campo, [&ds, &kEnteros](const QString &c) { ds.maskNumerico(c, kEnteros); });
        }
    };
    dataSet(QStringLiteral("cdsSaldoTimbradoDetalle")).alCrearCampos = [siTiene,
                                                                        kEnteros](VelaClientDataSet &ds) {
        for (const char *campo : {"Cargo", "Abono", "Saldo"}) {
            siTiene(ds, campo, [&ds, &kEnteros](const QString &c) { ds.maskNumerico(c, kEnteros); });
        }
        siTiene(ds, "FechaHora", [&ds](const QString &c) { ds.maskFecha(c); });
    };
    dataSet(QStringLiteral("cdsRecibosTimbrar")).alCrearCampos = [siTiene](VelaClientDataSet &ds) {
        siTiene(ds, "COLUMNA2", [&ds](const QString &c) { ds.maskPesos(c); });
    };
    dataSet(QStringLiteral("cdsPeriodosAfectados")).alAdquirirDatos = [this](VelaClientDataSet &ds) {
        leePeriodosAfectados(ds);
    };
    dataSet(QStringLiteral("cdsPeriodosAfectadosTotal")).alAdquirirDatos = [this](VelaClientDataSet &ds) {
        leePeriodosAfectadosTotal(ds);
    };
    dataSet(QStringLiteral("cdsPeriodosTimbrar")).alAdquirirDatos = [](VelaClientDataSet &) {};
    for (const char *nombre : {"cdsPeriodosAfectados", "cdsPeriodosAfectadosTotal", "cdsPeriodosTimbrar",
                               "cdsPeriodosCancelar", "cdsPeriodosRecibos"}) {
        dataSet(QLatin1String(nombre)).alCrearCampos = [](VelaClientDataSet &ds) {
            const auto tiene = [&ds](const char *campo) {
                return ds.findField(QLatin1String(campo)) != nullptr;
            };
            for (const char *campo : {"PE_TOT_PER", "PE_TOT_DED", "PE_TOT_NET"}) {
                if (tiene(campo)) {
                    ds.maskPesos(QLatin1String(campo));
                }
            }
            for (const char *campo : {"PE_FEC_INI", "PE_FEC_FIN", "PE_FEC_PAG"}) {
                if (tiene(campo)) {
                    ds.maskFecha(QLatin1String(campo));
                }
            }
            const std::pair<const char *, ListasFijas> listas[] = {
                {"PE_TIPO", ListasFijas::lfTipoPeriodo},
                {"PE_STATUS", ListasFijas::lfStatusPeriodo},
                {"PE_TIMBRO", ListasFijas::lfStatusTimbrado}};
            for (const auto &[campo, lista] : listas) {
                if (tiene(campo)) {
                    ds.listaFija(QLatin1String(campo), lista);
                }
            }
            if (Field *sta = ds.findField(QStringLiteral("PE_CON_STA"))) {
                sta->events().onGetText = [](const Field &f, bool) {
                    return f.asInteger() == 1 ? QStringLiteral("Conciliado")
                                              : QStringLiteral("Por conciliar");
                };
            }
            if (Field *fec = ds.findField(QStringLiteral("PE_CON_FEC"))) {
                fec->events().onGetText = [](const Field &f, bool) {
                    return f.isNull() || f.asDateTime() == DateTime()
                               ? QString()
                               : f.asDateTime().toQDateTime().toString(QStringLiteral("dd/MM/yyyy"));
                };
            }
        };
    }
}

} // namespace cardo
