#include "reportes/parametros_reporte.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <algorithm>

namespace cardo {

namespace {

const FiltroOpciones *prFiltro(const std::vector<const FiltroOpciones *> &filtros, const QString &nombre)
{
    for (const FiltroOpciones *f : filtros) {
        if (f != nullptr && f->formula == nombre) {
            return f;
        }
    }
    return nullptr;
}

void prCalendario(VelaParams &params, const std::vector<const FiltroOpciones *> &filtros,
                  const QString &tabla, const ContextoReporte &contexto)
{
    params.addDate(QStringLiteral("dCalenInicial"), contexto.fechaDefault);
    params.addDate(QStringLiteral("dCalenFinal"), contexto.fechaDefault);
    params.addString(QStringLiteral("ListaCampos"), QStringLiteral("0"));
    for (const FiltroOpciones *f : filtros) {
        if (f == nullptr) {
            continue;
        }
        if (f->formula == tabla + QStringLiteral(".TL_FEC_MIN")) {
            if (!f->fechaInicial.isEmpty()) {
                params.addDate(QStringLiteral("dCalenInicial"), f->fechaInicial);
            }
            if (!f->fechaFinal.isEmpty()) {
                params.addDate(QStringLiteral("dCalenFinal"), f->fechaFinal);
            }
        } else if (f->formula == tabla + QStringLiteral(".TL_CAMPO")) {
            params.addString(QStringLiteral("ListaCampos"),
                             f->tipoRangoActivo != TipoRangoActivo::raTodos ? f->lista : QString());
        }
    }
}

void prFolio(VelaParams &params, const std::vector<const FiltroOpciones *> &filtros)
{
    params.addInteger(QStringLiteral("iFolio"), 0);
    bool hay = false;
    int folio = 0;
    for (const FiltroOpciones *f : filtros) {
        if (f == nullptr || f->formula != QLatin1String("TMPFOLIO.TO_FOLIO_X")) {
            continue;
        }
        QString texto;
        if (f->tipoRangoActivo == TipoRangoActivo::raRango && !f->rangoInicial.trimmed().isEmpty()) {
            texto = f->rangoInicial;
        } else if (f->tipoRangoActivo == TipoRangoActivo::raLista && !f->lista.trimmed().isEmpty()) {
            texto = f->lista;
        } else {
            continue;
        }
        bool ok = false;
        folio = texto.trimmed().toInt(&ok);
        if (!ok) {
            folio = 0;
        }
        hay = true;
        break;
    }
    if (!hay) {
        throw Error(QString::fromUtf8("No se Especificó Número de Folio a Conciliar"));
    }
    if (folio == 0) {
        throw Error(QString::fromUtf8("Número de Folio a Conciliar, No Puede Ser Cero"));
    }
    if (folio < 1 || folio > 5) {
        throw Error(QString::fromUtf8("Número de Folio a Conciliar,  Debe Estar entre 1 y 5"));
    }
    params.addInteger(QStringLiteral("iFolio"), folio);
}

int prUltimoGrupo(const std::vector<const GrupoOpciones *> &grupos)
{
    return std::min(5, int(grupos.size()) - 1);
}

void prNiveles(VelaParams &params, const std::vector<const GrupoOpciones *> &grupos)
{
    params.addBoolean(QStringLiteral("TotalesNeto"), true);
    for (int k = 1; k <= 5; ++k) {
        params.addString(QStringLiteral("TA_NIVEL%1").arg(k), QString());
        params.addString(QStringLiteral("TIT_NIVEL%1").arg(k), QString());
        params.addString(QStringLiteral("DES_NIVEL%1").arg(k), QString());
    }
    int nivel = 1;
    for (int i = 1; i <= prUltimoGrupo(grupos); ++i) {
        const GrupoOpciones *g = grupos[std::size_t(i)];
        if (g == nullptr) {
            continue;
        }
        const bool empleado = g->formula.contains(QLatin1String("CB_CODIGO"));
        if (empleado || g->formula.contains(QLatin1String("CO_NUMERO"))) {
            if (empleado) {
                params.addBoolean(QStringLiteral("TotalesNeto"), g->totalizar);
            }
            continue;
        }
        params.addString(QStringLiteral("TA_NIVEL%1").arg(nivel), g->formula);
        if (g->listaEncabezado.isEmpty()) {
            params.addString(QStringLiteral("TIT_NIVEL%1").arg(nivel), g->titulo);
        } else {
            params.addString(QStringLiteral("TIT_NIVEL%1").arg(nivel), g->listaEncabezado.at(0)->titulo);
            params.addString(QStringLiteral("DES_NIVEL%1").arg(nivel),
                             g->listaEncabezado.size() > 1 ? g->listaEncabezado.at(1)->formula : QString());
        }
        ++nivel;
    }
    params.addInteger(QStringLiteral("CountGrupos"), nivel - 1);
}

void prDatosEmpleado(VelaParams &params, const std::vector<const GrupoOpciones *> &grupos)
{
    params.addInteger(QStringLiteral("CountDatosEmpleado"), 0);
    for (int i = 1; i <= prUltimoGrupo(grupos); ++i) {
        const GrupoOpciones *g = grupos[std::size_t(i)];
        if (g == nullptr || !g->formula.contains(QLatin1String("CB_CODIGO"))) {
            continue;
        }
        params.addInteger(QStringLiteral("CountDatosEmpleado"), int(g->listaEncabezado.size()));
        for (int j = 0; j < g->listaEncabezado.size(); ++j) {
            params.addString(QStringLiteral("DatosEmpl%1").arg(j), g->listaEncabezado.at(j)->formula);
        }
    }
}

} // namespace

void agregaParametrosReporte(const ClientDataSet &reporte, const ClientDataSet *condiciones,
                             VelaParams &params, const QString &filtro, const QString &filtroDescrip,
                             bool soloTotales, bool verConfidencial, bool generaBitacora,
                             bool contieneImagenes)
{
    const auto campo = [&reporte](const char *nombre) -> const Field & {
        return reporte.field(QString::fromLatin1(nombre));
    };
    params.addInteger(QStringLiteral("Codigo"), campo("RE_CODIGO").asInteger());
    params.addInteger(QStringLiteral("TipoReporte"), campo("RE_TIPO").asInteger());
    params.addString(QStringLiteral("Nombre"), campo("RE_NOMBRE").asString());
    params.addString(QStringLiteral("Titulo"), campo("RE_TITULO").asString());
    params.addBoolean(QStringLiteral("GeneraBitacora"), generaBitacora);
    params.addBoolean(QStringLiteral("SoloTotales"), soloTotales);
    params.addString(QStringLiteral("SoloTotalesDes"), soloTotales ? QString::fromUtf8("Sólo Totales")
                                                                   : QStringLiteral("Detalle por Registro"));
    params.addInteger(QStringLiteral("TablaPrincipal"), campo("RE_ENTIDAD").asInteger());
    params.addBoolean(QStringLiteral("VerConfidencial"), verConfidencial);
    params.addBoolean(QStringLiteral("TotalesGrupos"), campo("RE_PFILE").asInteger() == 1);
    QString condicion;
    const QString codigo = reporte.findField(QStringLiteral("QU_CODIGO")) != nullptr
                               ? campo("QU_CODIGO").asString().trimmed()
                               : QString();
    if (condiciones != nullptr && !codigo.isEmpty()) {
        const QString descrip = condiciones->field(QStringLiteral("QU_DESCRIP")).asString();
        if (!descrip.isEmpty()) {
            condicion = QString::fromUtf8("Condición : ") + codigo + QLatin1Char('=') + descrip;
        }
    }
    params.addString(QStringLiteral("Condicion"), condicion);
    params.addString(QStringLiteral("Filtro"), filtro);
    params.addString(QStringLiteral("FiltroDescrip"), filtroDescrip);
    params.addBoolean(QStringLiteral("ContieneImagenes"), contieneImagenes);
    params.addBoolean(QStringLiteral("RDD_APP"), false);
}

void agregaParametrosTablaTemporal(int entidad, VelaParams &params,
                                   const std::vector<const FiltroOpciones *> &filtros,
                                   const std::vector<const GrupoOpciones *> &grupos,
                                   const ContextoReporte &contexto)
{
    switch (entidad) {
    case 109: {
        params.addDate(QStringLiteral("dRotaInicial"), contexto.fechaDefault);
        params.addDate(QStringLiteral("dRotaFinal"), contexto.fechaDefault);
        if (const FiltroOpciones *f = prFiltro(filtros, QStringLiteral("TMPROTA.TR_FECHA"))) {
            if (!f->fechaInicial.isEmpty()) {
                params.addDate(QStringLiteral("dRotaInicial"), f->fechaInicial);
            }
            if (!f->fechaFinal.isEmpty()) {
                params.addDate(QStringLiteral("dRotaFinal"), f->fechaFinal);
            }
        }
        break;
    }
    case 131:
        prCalendario(params, filtros, QStringLiteral("TMPCALEN"), contexto);
        break;
    case 155:
        prCalendario(params, filtros, QStringLiteral("TMPCALHR"), contexto);
        break;
    case 133:
        prFolio(params, filtros);
        break;
    case 132:
        prNiveles(params, grupos);
        break;
    case 162:
        prNiveles(params, grupos);
        prDatosEmpleado(params, grupos);
        break;
    default:
        break;
    }
}

} // namespace cardo
