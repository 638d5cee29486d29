/*
 * Turns the rows of a report's item table into typed objects and, for the field kinds, turns
 * result rows into printed text. creaCampoPorTipo picks the class by CR_TIPO and calls its
 * getDatosDataSet; each override runs its base's first and then reads its own CR_ columns. The
 * same column changes meaning with the kind: CR_CALC is a range kind in a filter but a direction
 * in a sort order. Printing goes through asTexto or asTextoTotal into valorFormateado, which needs
 * posAgente or sqlColumna set beforehand. Two file-level variables are shared state: the context
 * for date ranges, to be set before filters load, and the report counter.
 */
#include "reportes/campo_master.h"

#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/formatea_valor.h"
#include "reportes/rango_fechas.h"
#include "reportes/sql_agente_client.h"

#include <algorithm>

namespace cardo {

namespace {

// Not owned: the context must outlive the filter loads that use it or be set back to null, which
// makes date ranges work from an empty context.
const ContextoReporte *g_contextoCarga = nullptr;
int g_contadorReporte = 0;

// Uses field(), so a missing column raises, while llenaDiccionRecord uses findField and reads it
// as blank.
QString cmTexto(const ClientDataSet &ds, const char *campo)
{
    return ds.field(QString::fromLatin1(campo)).asString();
}

// Tries the text first, so a number kept in a text column works. Text that is no plain integer,
// such as "3.0", is left to the field's own asInteger.
int cmEntero(const ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.field(QString::fromLatin1(campo));
    if (f.isNull()) {
        return 0;
    }
    bool ok = false;
    const int n = f.asString().trimmed().toInt(&ok);
    return ok ? n : f.asInteger();
}

bool cmSi(const ClientDataSet &ds, const char *campo)
{
    return cmTexto(ds, campo).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
}

// A number read from a text, 0 when it is not one.
int cmNumero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Checks the number before the cast, so a stored value outside the enum never gets through: with
// maximo at 4, 4 passes while 5 and -1 give siFuera. A member added after the one passed as maximo
// reads as siFuera until the calls are changed.
template <typename E> E cmEnum(int valor, E maximo, E siFuera)
{
    return valor < 0 || valor > int(maximo) ? siFuera : E(valor);
}

// A date of the results as "dd/mm/yyyy": a date column, or a text column holding the date as the
// server's query writes it ("yyyy-mm-dd").
QString cmFechaDeCampo(const Field &f)
{
    if (f.isNull()) {
        return {};
    }
    DateTime fecha;
    if (isTextType(f.dataType())) {
        const QString texto = f.asString().trimmed();
        // Text that parses as neither form is returned trimmed but otherwise as it stands, so it
        // still prints.
        if (texto.isEmpty() || !(tryIsoTextToDateTime(texto, fecha) || tryStrToDateTime(texto, fecha))) {
            return texto;
        }
    } else {
        fecha = f.asDateTime();
    }
    return fecha.isEmpty() ? QString() : fecha.toQDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString nombreColumnaPos(int posicion)
{
    return QStringLiteral("COLUMNA") + QString::number(posicion);
}

QString CampoMaster::nombreCampo() const
{
    return posAgente < 0 ? formula : nombreColumnaPos(posAgente);
}

void CampoMaster::getDatosDataSet(const ClientDataSet &ds)
{
    entidad = cmEntero(ds, "CR_TABLA");
    titulo = cmTexto(ds, "CR_TITULO");
    // Only a zero-length title is replaced; one made of spaces stays. creaCampoPorTipo copies the
    // title into the list, so an entry never has an empty one.
    if (titulo.isEmpty()) {
        titulo = QStringLiteral("< TITULO VACIO >");
    }
    formula = cmTexto(ds, "CR_FORMULA");
}

void FiltroOpciones::setContextoCarga(const ContextoReporte *contexto)
{
    g_contextoCarga = contexto;
}

const ContextoReporte *FiltroOpciones::contextoCarga()
{
    return g_contextoCarga;
}

// tipoRango and tipoRangoActivo must be settled before the final switch, because they decide what
// CR_REQUIER means: a single value, a yes/no position, the start of a range or a list of codes.
// Members of the kinds not chosen are left untouched.
void FiltroOpciones::getDatosDataSet(const ClientDataSet &ds)
{
    CampoMaster::getDatosDataSet(ds);
    tipoRango = cmEnum(cmEntero(ds, "CR_CALC"), TipoRango::rBool, TipoRango::rNinguno);
    tipoCampo = cmEnum(cmEntero(ds, "CR_TFIELD"), TipoGlobal::tgBlob, TipoGlobal::tgTexto);
    static const struct
    {
        const char *texto;
        RDDValorActivo valor;
    } activos[] = {
        {"@EMPLEADO", RDDValorActivo::vaEmpleado},  {"@PATRON", RDDValorActivo::vaImssPatron},
        {"@IMSS_YEAR", RDDValorActivo::vaImssYear}, {"@IMSS_MES", RDDValorActivo::vaImssMes},
        {"@IMSS_TIPO", RDDValorActivo::vaImssTipo}, {"@YEAR", RDDValorActivo::vaYearNomina},
        {"@TIPO", RDDValorActivo::vaTipoNomina},    {"@NUMERO", RDDValorActivo::vaNumeroNomina},
    };
    // The active value is stored either as a keyword such as @YEAR or as a number. Keywords are
    // tried first; any text that is neither counts as number 0.
    const QString descrip = cmTexto(ds, "CR_DESCRIP").trimmed();
    valorActivo = RDDValorActivo::vaSinValor;
    bool conocido = false;
    for (const auto &a : activos) {
        if (descrip.compare(QLatin1String(a.texto), Qt::CaseInsensitive) == 0) {
            valorActivo = a.valor;
            conocido = true;
            break;
        }
    }
    if (!conocido) {
        valorActivo =
            cmEnum(cmNumero(descrip), RDDValorActivo::vaPelicanoContrato, RDDValorActivo::vaSinValor);
    }
    tipoRangoActivo = cmEnum(cmEntero(ds, "CR_ANCHO"), TipoRangoActivo::raLista, TipoRangoActivo::raTodos);
    // The active choice needs an active value to refer to. Without one it becomes a list, so for
    // code ranges the switch below reads CR_REQUIER into lista.
    if (valorActivo == RDDValorActivo::vaSinValor && tipoRangoActivo == TipoRangoActivo::raActivo) {
        tipoRangoActivo = TipoRangoActivo::raLista;
    }
    numero = cmEntero(ds, "CR_OPER");
    switch (tipoRango) {
    case TipoRango::rNinguno:
        rangoInicial = cmTexto(ds, "CR_REQUIER");
        break;
    case TipoRango::rFechas: {
        // The row holds a relative range, not dates. Both dates are worked out now from the shared
        // context, so a filter already loaded does not follow a later change of context.
        rangoFechas = cmEnum(cmEntero(ds, "CR_COLOR"), RangoFechas::rfYearPasado, RangoFechas::rfHoy);
        const ContextoReporte contextoVacio;
        const auto [inicial, final] =
            getRangoFechas(rangoFechas, g_contextoCarga ? *g_contextoCarga : contextoVacio);
        fechaInicial = inicial;
        fechaFinal = final;
        break;
    }
    case TipoRango::rBool:
        // A blank or non-numeric text gives 0, which means yes.
        posicion = cmNumero(cmTexto(ds, "CR_REQUIER"));
        break;
    case TipoRango::rRangoEntidad:
    case TipoRango::rRangoListas:
        if (tipoRangoActivo == TipoRangoActivo::raRango) {
            rangoInicial = cmTexto(ds, "CR_REQUIER");
            rangoFinal = cmTexto(ds, "CR_MASCARA");
        } else if (tipoRangoActivo == TipoRangoActivo::raLista) {
            lista = cmTexto(ds, "CR_REQUIER");
        }
        break;
    }
}

void FiltroOpciones::asignaDiccionCampo(const DiccionRecord &campo)
{
    // Qualified because this member hides the free function of the same name, which copies the
    // common data; the lines after it add what only a filter has.
    cardo::asignaDiccionCampo(campo, *this);
    // Out-of-range numbers go to the nearest end here, 7 to 4 and -1 to 0, where loading from a
    // row would fall back to rNinguno.
    tipoRango = TipoRango(std::clamp(campo.trango, 0, 4));
    numero = campo.numero;
    valorActivo = cmEnum(campo.valorac, RDDValorActivo::vaPelicanoContrato, RDDValorActivo::vaSinValor);
    tipoRangoActivo = TipoRangoActivo(std::clamp(campo.rangoac, 0, 3));
}

// For a constant column the result is the formatted constant itself and not a field name, so a
// caller must not look it up in the result without checking.
QString CampoOpciones::nombreCampo() const
{
    if (sqlColumna != nullptr && sqlColumna->esConstante()) {
        return formateaValorCampo(sqlColumna->valorConstante, mascara, tipoImp, true);
    }
    return CampoMaster::nombreCampo();
}

// tipoImp, opImp and sqlColumna do not come from the row and keep their values. They matter for
// printing, as valorFormateado formats by tipoImp and not by the tipoCampo read here.
void CampoOpciones::getDatosDataSet(const ClientDataSet &ds)
{
    CampoMaster::getDatosDataSet(ds);
    requiere = cmTexto(ds, "CR_REQUIER");
    calculado = cmEntero(ds, "CR_CALC");
    mascara = cmTexto(ds, "CR_MASCARA");
    ancho = cmEntero(ds, "CR_ANCHO");
    tipoCampo = cmEnum(cmEntero(ds, "CR_TFIELD"), TipoGlobal::tgBlob, TipoGlobal::tgTexto);
}

QString CampoOpciones::nombreTotal() const
{
    return QStringLiteral("TOTAL_") + QString::number(posAgente);
}

// Takes the raw value from the first source that applies, the total's field, the constant or the
// result column, then applies the mask and last the width.
QString CampoOpciones::valorFormateado(const ClientDataSet &resultado, bool total) const
{
    QString valor;
    if (total) {
        valor = resultado.field(nombreTotal()).asString();
    } else if (sqlColumna != nullptr && sqlColumna->esConstante()) {
        valor = sqlColumna->valorConstante;
    } else {
        // posAgente is the index only while no sqlColumna is set; after that posCampo decides. An
        // item that never got a column has -1 and raises below instead of printing some other
        // field.
        const int indice = sqlColumna != nullptr ? sqlColumna->posCampo : posAgente;
        if (indice < 0 || indice >= resultado.fieldCount()) {
            throw Error(
                QStringLiteral("El campo \"%1\" no tiene columna en el resultado del reporte").arg(titulo));
        }
        const Field &f = resultado.fieldAt(indice);
        // Dates become "dd/mm/yyyy" text whatever the column's type, so the mask step gets one
        // form.
        valor = tipoImp == TipoGlobal::tgFecha ? cmFechaDeCampo(f) : f.asString();
    }
    const QString mask = mascara.trimmed().isEmpty() ? getMascaraDefault(tipoImp) : mascara;
    QString texto = formateaValorCampo(valor, mask, tipoImp, false);
    // The cut comes after the mask, so ancho counts printed characters: with 5, "ABCDEFG" prints
    // "ABCDE". 0 means no limit.
    if (ancho > 0) {
        texto = texto.left(ancho);
    }
    return texto;
}

QString CampoOpciones::asTexto(const ClientDataSet &resultado) const
{
    if (formula.trimmed().isEmpty()) {
        return {};
    }
    return valorFormateado(resultado, false);
}

QString CampoOpciones::asTextoTotal(const ClientDataSet &resultado, bool soloTotales, bool importar) const
{
    // ocNinguno and ocAutomatico read the row's own column even with soloTotales; no TOTAL_ field
    // is asked for.
    const TipoOperacionCampo op = importar ? opImp : operacion;
    const bool total =
        soloTotales && op != TipoOperacionCampo::ocNinguno && op != TipoOperacionCampo::ocAutomatico;
    return valorFormateado(resultado, total);
}

void CampoListado::getDatosDataSet(const ClientDataSet &ds)
{
    CampoOpciones::getDatosDataSet(ds);
    operacion = cmEnum(cmEntero(ds, "CR_OPER"), TipoOperacionCampo::ocRepite, TipoOperacionCampo::ocNinguno);
}

void CampoIRapida::getDatosDataSet(const ClientDataSet &ds)
{
    CampoOpciones::getDatosDataSet(ds);
    // Needs the base load done first, since it copies titulo, including the text put in for an
    // empty one.
    tCorto = titulo;
    fuente.reset();
    fuente.set(std::size_t(TipoFuente::eNegrita), cmSi(ds, "CR_BOLD"));
    fuente.set(std::size_t(TipoFuente::eItalica), cmSi(ds, "CR_ITALIC"));
    fuente.set(std::size_t(TipoFuente::eSubrayado), cmSi(ds, "CR_SUBRAYA"));
    // The strike column carries the compressed-print flag.
    fuente.set(std::size_t(TipoFuente::eComprimido), cmSi(ds, "CR_STRIKE"));
    justificacion = cmEnum(cmEntero(ds, "CR_ALINEA"), Justificacion::taCenter, Justificacion::taLeftJustify);
    columna = cmEntero(ds, "CR_SHOW");
    renglon = cmEntero(ds, "CR_SUBPOS");
    banda = cmEnum(cmEntero(ds, "CR_COLOR"), TipoBanda::tbPiePagina, TipoBanda::tbEncabezado);
}

QString CampoIRapida::asTexto(const ClientDataSet &resultado) const
{
    if (formula.trimmed().isEmpty()) {
        return {};
    }
    QString texto;
    const QString constante =
        sqlColumna != nullptr && sqlColumna->esConstante() ? sqlColumna->valorConstante : QString();
    // This constant prints the report counter in place of itself. Nothing here advances the
    // counter, so incrementaContadorReporte has to run before the text is asked for.
    if (constante == QLatin1String("#PAG#")) {
        const QString mask = mascara.trimmed().isEmpty() ? QStringLiteral("#0;-#0") : mascara;
        texto =
            formateaValorCampo(QString::number(obtieneContadorReporte()), mask, TipoGlobal::tgNumero, false);
        if (ancho > 0) {
            texto = texto.left(ancho);
        }
    } else if (constante == QLatin1String("&#") || constante == QLatin1String("&%")) {
        // These two marks skip the mask and are never cut: with ancho 1 "&#" keeps both
        // characters, with ancho 5 it gets three blanks after it.
        texto = constante.leftJustified(std::max(ancho, int(constante.size())), QLatin1Char(' '));
    } else {
        texto = CampoOpciones::asTexto(resultado);
    }
    // Left-justified text is not padded. Centring puts the odd blank on the right: "ABC" in 10
    // gets (10 - 3) / 2 = 3 blanks before it and 4 after.
    if (ancho > 0) {
        if (justificacion == Justificacion::taRightJustify) {
            texto = texto.rightJustified(ancho, QLatin1Char(' '));
        } else if (justificacion == Justificacion::taCenter && texto.size() < ancho) {
            const qsizetype izquierda = (ancho - texto.size()) / 2;
            texto = QString(izquierda, QLatin1Char(' ')) + texto;
            texto = texto.leftJustified(ancho, QLatin1Char(' '));
        }
    }
    return texto;
}

// A group reads the field columns as flags, and only exactly 1 is true; null, 0 and 2 are all
// false.
void GrupoOpciones::getDatosDataSet(const ClientDataSet &ds)
{
    CampoMaster::getDatosDataSet(ds);
    encabezado = cmEntero(ds, "CR_TFIELD") == 1;
    pieGrupo = cmEntero(ds, "CR_SHOW") == 1;
    saltoPagina = cmEntero(ds, "CR_CALC") == 1;
    totalizar = cmEntero(ds, "CR_OPER") == 1;
    master = cmEntero(ds, "CR_ANCHO") == 1;
    calculado = cmEntero(ds, "CR_ALINEA");
}

void OrdenOpciones::getDatosDataSet(const ClientDataSet &ds)
{
    CampoMaster::getDatosDataSet(ds);
    // Here calculado comes from CR_COLOR, because CR_CALC, its column in a field, holds the
    // direction.
    calculado = cmEntero(ds, "CR_COLOR");
    direccionOrden = cmEntero(ds, "CR_CALC");
}

std::shared_ptr<CampoMaster> creaCampoPorTipo(const ClientDataSet &ds)
{
    const int tipo = cmEntero(ds, "CR_TIPO");
    std::shared_ptr<CampoMaster> item;
    switch (tipo) {
    // Fields, headers and footers share one class and the item does not keep its kind, so code
    // that must tell them apart has to read CR_TIPO itself.
    case int(TipoCampoReporte::crCampo):
    case int(TipoCampoReporte::crEncabezado):
    case int(TipoCampoReporte::crPie):
        item = std::make_shared<CampoListado>();
        break;
    case int(TipoCampoReporte::crGrupo):
        item = std::make_shared<GrupoOpciones>();
        break;
    case int(TipoCampoReporte::crOrden):
        item = std::make_shared<OrdenOpciones>();
        break;
    case int(TipoCampoReporte::crFiltro):
        item = std::make_shared<FiltroOpciones>();
        break;
    case int(TipoCampoReporte::crParametro):
        item = std::make_shared<CampoMaster>();
        break;
    default: {
        // findField, not field(): a missing column must not replace this error with a
        // field-not-found one.
        const Field *reporte = ds.findField(QStringLiteral("RE_CODIGO"));
        const Field *renglon = ds.findField(QStringLiteral("CR_POSICIO"));
        throw Error(
            QString::fromUtf8("El reporte %1 tiene en su renglón %2 un elemento de tipo %3, que no se "
                              "conoce (los tipos son del 0 al 6)")
                .arg(reporte != nullptr ? reporte->asString() : QStringLiteral("?"),
                     renglon != nullptr ? renglon->asString() : QString::number(ds.recNo()))
                .arg(tipo));
    }
    }
    item->getDatosDataSet(ds);
    return item;
}

void creaCampoPorTipo(const ClientDataSet &ds, std::vector<ItemReporte> &lista)
{
    // The item is fully loaded before it is added, so a row that raises leaves the list as it was.
    std::shared_ptr<CampoMaster> item = creaCampoPorTipo(ds);
    const QString titulo = item->titulo;
    lista.push_back({titulo, std::move(item)});
}

// Does not look at CR_TIPO. The data set must be on a filter row, or another kind's columns are
// taken for filter values.
FiltroOpciones creaFiltroDeDataSet(const ClientDataSet &ds)
{
    FiltroOpciones filtro;
    filtro.getDatosDataSet(ds);
    return filtro;
}

// posAgente, mascara and tipoImp are not reset, so a reused item keeps its old ones.
void inicializaRenglonNuevo(CampoOpciones &item)
{
    item.entidad = -1;
    item.formula = QStringLiteral("< RENGLON NUEVO >");
    item.titulo = QString(30, QLatin1Char('='));
    item.ancho = 10;
    item.tipoCampo = TipoGlobal::tgTexto;
    item.calculado = -2;
}

DiccionRecord llenaDiccionRecord(const ClientDataSet &ds)
{
    // calc and requier are not filled from the data set and keep the record's initial values.
    DiccionRecord r;
    const auto texto = [&ds](const char *campo) {
        const Field *f = ds.findField(QString::fromLatin1(campo));
        return f == nullptr ? QString() : f->asString();
    };
    const auto entero = [&ds](const char *campo) {
        const Field *f = ds.findField(QString::fromLatin1(campo));
        return f == nullptr || f->isNull() ? 0 : f->asInteger();
    };
    r.clasifi = entero("EN_CODIGO");
    r.tabla = texto("EN_TABLA");
    r.nombre = texto("AT_CAMPO");
    r.titulo = texto("AT_TITULO");
    r.ancho = entero("AT_ANCHO");
    r.mascara = texto("AT_MASCARA");
    r.tfield = cmEnum(entero("AT_TIPO"), TipoGlobal::tgBlob, TipoGlobal::tgTexto);
    r.trango = std::clamp(entero("AT_TRANGO"), 0, 4);
    r.valorac = entero("AT_VALORAC");
    r.rangoac = entero("AT_FILTRO");
    r.tcorto = texto("AT_TCORTO");
    r.oper = entero("AT_TOTAL");
    const QString nombreCompleto = r.tabla + QLatin1Char('.') + r.nombre;
    // numero is an entity or a list code depending on the range kind; other kinds leave it and
    // lookDescrip alone. List 5 with table T and field C gives "TF(5,T.C)". Entity 129 is
    // described through list 14 instead of EN_ATDESC, and list 63 through SEXO().
    if (r.trango == int(TipoRango::rRangoEntidad)) {
        r.numero = entero("AT_ENTIDAD");
        r.lookDescrip =
            r.numero == 129 ? QStringLiteral("TF(%1,%2)").arg(14).arg(nombreCompleto) : texto("EN_ATDESC");
    } else if (r.trango == int(TipoRango::rRangoListas)) {
        r.numero = entero("LV_CODIGO");
        r.lookDescrip = r.numero == 63 ? QStringLiteral("SEXO()")
                                       : QStringLiteral("TF(%1,%2)").arg(r.numero).arg(nombreCompleto);
    }
    return r;
}

void asignaDiccionCampo(const DiccionRecord &record, CampoMaster &item)
{
    item.entidad = record.clasifi;
    item.tabla = record.tabla;
    // Class 104 and records without a table take their formula from requier, so the caller must
    // have filled it. Otherwise table T and field C give "T.C". Width and mask are not copied, as
    // CampoMaster has neither.
    item.formula = record.clasifi == 104 || record.tabla.isEmpty()
                       ? record.requier
                       : record.tabla + QLatin1Char('.') + record.nombre;
    item.titulo = record.titulo;
    item.tCorto = record.tcorto;
    item.tipoCampo = record.tfield;
    item.calculado = record.calc;
}

void reiniciaContadorReporte()
{
    // Numbering that should begin at 1 needs one increment after this and before the first text is
    // printed.
    g_contadorReporte = 0;
}

void incrementaContadorReporte()
{
    ++g_contadorReporte;
}

int obtieneContadorReporte()
{
    return g_contadorReporte;
}

} // namespace cardo
