/*
 * Holds the rules of a quick-print report between its stored rows, its editor and its query. Line
 * counts are corrected after an edit, and printer codes are turned from sets and texts into header
 * values and back. Fields are read from item rows into three band lists and written from them
 * again. For a run, agregaCamposIRapida must come first, as it gives each field its position in
 * the query; enlazaCamposIRapida then uses that position to find the column and the print type.
 */
#include "reportes/definicion_irapida.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"
#include "reportes/agrega_sql.h"
#include "reportes/definicion_listado.h"
#include "reportes/sql_agente_client.h"

#include <QStringList>

namespace cardo {

namespace {

// The first 20 characters belong to the initial codes, which leaves 10 of the 30 for the final
// ones. The filler 255 can therefore not be a code itself, and caracteresDeTextoCodigos refuses
// it.
constexpr int kLargoInicial = 20;
constexpr int kLargoGeneral = 30;
constexpr char16_t kRelleno = 255;

bool diTiene(const Fuente &f, TipoFuente t)
{
    return f.test(std::size_t(t));
}

QString diCodigosATexto(QStringView caracteres)
{
    QStringList codigos;
    for (const QChar c : caracteres) {
        if (c.unicode() != kRelleno && c.unicode() != 160) {
            codigos.append(QString::number(c.unicode()));
        }
    }
    return codigos.join(QLatin1Char(','));
}

} // namespace

// Works on its own copy of the new values and returns a geometry whose footer is never negative.
// The error stays empty unless the value just edited was refused; values that stop fitting because
// of another edit are adjusted without a message.
AjusteGeometria calculaLineas(GeometriaForma g, const GeometriaForma &aceptada, LineaEditada editada)
{
    AjusteGeometria r;
    if (g.encabezado > g.lineas) {
        if (editada == LineaEditada::leEncabezado) {
            r.error =
                QString::fromUtf8("Líneas de Encabezado Debe Ser Menor o Igual a: %1 Líneas").arg(g.lineas);
            // With 66 lines and an accepted header of 10, an edit to 70 goes back to 10. The
            // accepted header may itself exceed the current form, so it is limited too, and the
            // detail is then cut if the footer would fall below 0.
            g.encabezado = aceptada.encabezado;
            if (g.encabezado > g.lineas) {
                g.encabezado = g.lineas;
            }
            if (g.pie() < 0) {
                g.detalle = g.lineas - g.encabezado;
            }
        } else {
            // The form became shorter than its header, for example 40 lines with a header of 50:
            // the header takes all 40 and nothing is left for detail or footer.
            g.encabezado = g.lineas;
            g.detalle = 0;
        }
    } else if (g.pie() < 0) {
        if (editada == LineaEditada::leDetalle) {
            r.error = QString::fromUtf8("Líneas de Detalle Debe Ser Menor o Igual a: %1 Líneas")
                          .arg(g.lineas - g.encabezado);
            // With 66 lines, a header of 10 and a detail of 60, the limit is 56. An accepted
            // detail of 40 comes back as it was, while one above 56 is cut to 56.
            g.detalle = std::min(aceptada.detalle, g.lineas - g.encabezado);
        } else {
            g.detalle = g.lineas - g.encabezado;
        }
    }
    r.geometria = g;
    return r;
}

int colnumDeFuente(const Fuente &f)
{
    int n = 0;
    // The same pairs stand in fuenteDeEncabezado and must stay equal there, or a stored value
    // would be read back as other codes. Bold with six lines gives 1 + 64 = 65. The character
    // widths are not part of this number; marSupDeFuente keeps them.
    const std::pair<TipoFuente, int> bits[] = {
        {TipoFuente::eNegrita, 1},   {TipoFuente::eItalica, 2},   {TipoFuente::eSubrayado, 4},
        {TipoFuente::eLandscape, 8}, {TipoFuente::eEject, 16},    {TipoFuente::eReset, 32},
        {TipoFuente::eLineas6, 64},  {TipoFuente::eLineas8, 128},
    };
    for (const auto &[tipo, bit] : bits) {
        if (diTiene(f, tipo)) {
            n |= bit;
        }
    }
    return n;
}

int marSupDeFuente(const Fuente &f)
{
    // Compressed wins when twelve is set as well. A set without any width gives 0, which is read
    // back as ten characters.
    if (diTiene(f, TipoFuente::eComprimido)) {
        return 2;
    }
    return diTiene(f, TipoFuente::eAncho12) ? 1 : 0;
}

Fuente fuenteDeEncabezado(int colnum, int marSup)
{
    Fuente f;
    const std::pair<TipoFuente, int> bits[] = {
        {TipoFuente::eNegrita, 1},   {TipoFuente::eItalica, 2},   {TipoFuente::eSubrayado, 4},
        {TipoFuente::eLandscape, 8}, {TipoFuente::eEject, 16},    {TipoFuente::eReset, 32},
        {TipoFuente::eLineas6, 64},  {TipoFuente::eLineas8, 128},
    };
    for (const auto &[tipo, bit] : bits) {
        f.set(std::size_t(tipo), (colnum & bit) != 0);
    }
    // Exactly one width is set for 0, 1 or 2, and none for any other value. For example, 65 with 1
    // gives bold, six lines and twelve characters.
    switch (marSup) {
    case 0:
        f.set(std::size_t(TipoFuente::eAncho10));
        break;
    case 1:
        f.set(std::size_t(TipoFuente::eAncho12));
        break;
    case 2:
        f.set(std::size_t(TipoFuente::eComprimido));
        break;
    default:
        break;
    }
    return f;
}

Fuente fuenteNueva()
{
    Fuente f;
    f.set(std::size_t(TipoFuente::eAncho10));
    f.set(std::size_t(TipoFuente::eLineas6));
    return f;
}

QString descripcionFuente(const Fuente &f)
{
    // The order of this table is the order in the text, and every entry after the first brings its
    // own separator. The accented texts are UTF-8, hence the conversion below.
    const std::pair<TipoFuente, const char *> textos[] = {
        {TipoFuente::eNegrita, "Negrita"},
        {TipoFuente::eItalica, " | Itálica"},
        {TipoFuente::eSubrayado, " | Subrayado"},
        {TipoFuente::eLandscape, " | Hoja Horizontal"},
        {TipoFuente::eEject, " | Salto de Página"},
        {TipoFuente::eReset, " | Reset de Impresora"},
        {TipoFuente::eLineas6, " | 6 Líneas"},
        {TipoFuente::eLineas8, " | 8 Líneas"},
        {TipoFuente::eAncho10, " | 10 Caracteres"},
        {TipoFuente::eAncho12, " | 12 Caracteres"},
        {TipoFuente::eComprimido, " | 17 Caracteres"},
    };
    QString texto;
    for (const auto &[tipo, t] : textos) {
        if (diTiene(f, tipo)) {
            texto += QString::fromUtf8(t);
        }
    }
    return texto;
}

QString caracteresDeTextoCodigos(const QString &texto)
{
    QString caracteres;
    for (const QString &entrada : texto.split(QLatin1Char(','))) {
        const QString e = entrada.trimmed();
        if (e.isEmpty()) {
            continue;
        }
        int codigo = 0;
        // The conversion is tested first, so codigo is compared only when it holds a number. The
        // upper limit keeps the filler out: 254 is accepted and 255 is not.
        if (!tryTextoAEntero(e, codigo) || codigo < 0 || codigo >= kRelleno) {
            throw ConversionError(QString::fromUtf8("'%1' no es un código de impresión válido").arg(e));
        }
        caracteres.append(QChar(char16_t(codigo)));
    }
    return caracteres;
}

QString codificaCodigosInicioFin(const QString &inicial, const QString &final)
{
    // Initial codes beyond 20 are dropped and fewer are filled up, so the final codes start at
    // index 20 in every case. "27,64" and "12" give the characters 27 and 64, 18 fillers, the
    // character 12 and 9 fillers, 30 in all. The last call also truncates, so final codes beyond
    // 10 are lost without an error.
    QString general = caracteresDeTextoCodigos(inicial).left(kLargoInicial);
    general = general.leftJustified(kLargoInicial, QChar(kRelleno));
    general += caracteresDeTextoCodigos(final);
    return general.leftJustified(kLargoGeneral, QChar(kRelleno), true);
}

void decodificaCodigosInicioFin(const QString &general, QString &inicial, QString &final)
{
    // inicial is written before general is read for the second time, so the two must not be the
    // same string. A value of 20 characters or fewer has no final part and gives an empty text.
    inicial = diCodigosATexto(QStringView(general).left(kLargoInicial));
    final =
        general.size() > kLargoInicial ? diCodigosATexto(QStringView(general).mid(kLargoInicial)) : QString();
}

bool esFormulaPagina(const QString &formula)
{
    const QString f = formula.trimmed();
    // Only these three spellings count, in any letter case; two blanks between the parentheses
    // make it an ordinary formula.
    for (const char *p : {"PAGINA", "PAGINA()", "PAGINA( )"}) {
        if (f.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

bool esFormulaCiclo(const QString &formula)
{
    // The parenthesis is part of the test, so that CICLOLETRA does not pass for CICLO.
    return formula.trimmed().toUpper().startsWith(QLatin1String("CICLO("));
}

bool esFormulaCicloLetra(const QString &formula)
{
    return formula.toUpper().contains(QLatin1String("CICLOLETRA"));
}

FuncionCiclo leeFuncionCiclo(const QString &formula)
{
    const QString f = formula.trimmed();
    const qsizetype abre = f.indexOf(QLatin1Char('('));
    // In "CICLO(5,12)" the parenthesis is at 5 and the comma at 7, so the concept is "5" and the
    // rest "12)". The last character is cut off as the closing parenthesis without being checked.
    const qsizetype coma = f.indexOf(QLatin1Char(','), abre + 1);
    if (abre < 0 || coma < 0) {
        throw Error(QString::fromUtf8("No se Especificaron los Parámetros Correctos para la Función "
                                      "CICLO(Concepto,Monto)"));
    }
    QString resto = f.mid(coma + 1);
    resto.chop(1);
    FuncionCiclo c;
    // A parameter that is not a whole number becomes 0, and the test below then refuses it
    // together with zero and negative values.
    if (!tryTextoAEntero(f.mid(abre + 1, coma - abre - 1).trimmed(), c.concepto)) {
        c.concepto = 0;
    }
    if (!tryTextoAEntero(resto.trimmed(), c.monto)) {
        c.monto = 0;
    }
    if (c.concepto <= 0 || c.monto <= 0) {
        throw Error(QString::fromUtf8("Los Parámetros de la Función CICLO(Concepto,Monto), NO son Válidos"));
    }
    return c;
}

std::vector<CampoIRapida> &CamposIRapida::banda(TipoBanda b)
{
    // The header list is also the answer for a value outside the three bands, so callers with a
    // stored number must check its range before the cast, as carga does.
    switch (b) {
    case TipoBanda::tbDetalle:
        return detalle;
    case TipoBanda::tbPiePagina:
        return pie;
    case TipoBanda::tbEncabezado:
        break;
    }
    return encabezado;
}

const std::vector<CampoIRapida> &CamposIRapida::banda(TipoBanda b) const
{
    return const_cast<CamposIRapida *>(this)->banda(b);
}

void CamposIRapida::carga(ClientDataSet &items)
{
    // The rows are collected aside and replace the lists only at the end, so an exception while
    // reading leaves the old fields in place. The replacement makes earlier pointers from lista
    // invalid.
    CamposIRapida nuevos;
    for (items.first(); !items.eof(); items.next()) {
        if (items.field(QStringLiteral("CR_TIPO")).asInteger() != int(TipoCampoReporte::crCampo)) {
            continue;
        }
        const int banda = items.field(QStringLiteral("CR_COLOR")).asInteger();
        if (banda < 0 || banda > int(TipoBanda::tbPiePagina)) {
            continue;
        }
        CampoIRapida c;
        c.getDatosDataSet(items);
        nuevos.banda(TipoBanda(banda)).push_back(std::move(c));
    }
    *this = std::move(nuevos);
}

void CamposIRapida::graba(ClientDataSet &items, int reporte) const
{
    const auto si = [](const Fuente &f, TipoFuente t) {
        return QString::fromLatin1(diTiene(f, t) ? "S" : "N");
    };
    // One counter runs through the three lists: with 2 header and 3 detail fields, the footer
    // starts at 5.
    int posicion = 0;
    for (const auto *lista : {&encabezado, &detalle, &pie}) {
        for (const CampoIRapida &c : *lista) {
            items.append();
            items.field(QStringLiteral("RE_CODIGO")).setAsInteger(reporte);
            items.field(QStringLiteral("CR_TIPO")).setAsInteger(int(TipoCampoReporte::crCampo));
            items.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion++);
            items.field(QStringLiteral("CR_TABLA")).setAsInteger(c.entidad);
            items.field(QStringLiteral("CR_TITULO"))
                .setAsString(c.titulo.left(DefinicionListado::kMaxTitulo));
            items.field(QStringLiteral("CR_FORMULA")).setAsString(c.formula);
            items.field(QStringLiteral("CR_TFIELD")).setAsInteger(int(c.tipoCampo));
            items.field(QStringLiteral("CR_REQUIER")).setAsString(c.requiere);
            items.field(QStringLiteral("CR_CALC")).setAsInteger(c.calculado);
            items.field(QStringLiteral("CR_MASCARA")).setAsString(c.mascara);
            items.field(QStringLiteral("CR_ANCHO")).setAsInteger(c.ancho);
            items.field(QStringLiteral("CR_BOLD")).setAsString(si(c.fuente, TipoFuente::eNegrita));
            items.field(QStringLiteral("CR_ITALIC")).setAsString(si(c.fuente, TipoFuente::eItalica));
            items.field(QStringLiteral("CR_SUBRAYA")).setAsString(si(c.fuente, TipoFuente::eSubrayado));
            // The compressed flag is kept in the strike column, so whatever reads these rows has
            // to take it from there.
            items.field(QStringLiteral("CR_STRIKE")).setAsString(si(c.fuente, TipoFuente::eComprimido));
            items.field(QStringLiteral("CR_ALINEA")).setAsInteger(int(c.justificacion));
            items.field(QStringLiteral("CR_SHOW")).setAsInteger(c.columna);
            items.field(QStringLiteral("CR_SUBPOS")).setAsInteger(c.renglon);
            // The band comes from the field and not from the list that holds it. The two must
            // agree, or carga will put the field into another list next time.
            items.field(QStringLiteral("CR_COLOR")).setAsInteger(int(c.banda));
            items.post();
        }
    }
}

// The pointers lead into the band's vector: adding or removing fields there can leave them
// dangling, so the list has to be asked for again after such a change.
QList<CampoIRapida *> CamposIRapida::lista(TipoBanda b)
{
    QList<CampoIRapida *> l;
    for (CampoIRapida &c : banda(b)) {
        l.append(&c);
    }
    return l;
}

// The band of the field must be set beforehand, and the field should not yet be in the list, or it
// would be placed after itself. A last field at column 10 with width 8 puts the new one at column
// 19 of the same row.
void CamposIRapida::posicionNuevoCampo(CampoIRapida &campo, const GeometriaForma &g) const
{
    const std::vector<CampoIRapida> &l = banda(campo.banda);
    if (!l.empty()) {
        campo.renglon = l.back().renglon;
        campo.columna = l.back().columna + l.back().ancho + 1;
        return;
    }
    campo.columna = 1;
    // Footer rows are counted from the top of the form: a header of 10 and a detail of 50 put the
    // first footer field on row 61.
    campo.renglon = campo.banda == TipoBanda::tbPiePagina ? g.encabezado + g.detalle + 1 : 1;
}

CicloConsulta agregaCamposIRapida(SQLAgenteClient &agente, CamposIRapida &campos, int params)
{
    CicloConsulta ciclo;
    const DatosImpresion datos;
    // Adds a fixed text as a quoted SQL literal and returns its column position, so that the
    // marker arrives in the result like any other value.
    const auto constante = [&agente](const char *texto) {
        return agente.agregaColumna(agregaApostrofes(QString::fromLatin1(texto)), false, -1,
                                    TipoGlobal::tgTexto, 0, QString(), TipoOperacionCampo::ocNinguno, false,
                                    -1);
    };
    // The detail goes last. The result has room for one CICLO and one CICLOLETRA field, so when
    // there are several the last one met is kept, and one in the detail prevails over the other
    // bands.
    for (auto *lista : {&campos.encabezado, &campos.pie, &campos.detalle}) {
        for (CampoIRapida &c : *lista) {
            if (esFormulaPagina(c.formula)) {
                c.posAgente = constante("#PAG#");
            } else if (esFormulaCiclo(c.formula)) {
                // Wrong parameters raise the Error here, before this field has added a column, and
                // end the whole build.
                const FuncionCiclo f = leeFuncionCiclo(c.formula);
                ciclo.concepto = f.concepto;
                ciclo.montoCiclo = f.monto;
                c.posAgente = constante("&#");
                ciclo.columnaConceptoCiclo = agente.agregaColumna(
                    QStringLiteral("C(%1)").arg(f.concepto), false, -1, TipoGlobal::tgFloat, 0, QString(),
                    TipoOperacionCampo::ocNinguno, false, -1);
                // This points into the vectors of campos, so they must not be changed or reloaded
                // while the returned value is in use.
                ciclo.campoCiclo = &c;
            } else if (esFormulaCicloLetra(c.formula)) {
                c.posAgente = constante("&%");
                ciclo.campoCLetra = &c;
            } else {
                agregaSQLCampo(agente, c, datos, -1, params);
            }
        }
    }
    return ciclo;
}

void enlazaCamposIRapida(SQLAgenteClient &agente, CamposIRapida &campos)
{
    for (auto *lista : {&campos.encabezado, &campos.detalle, &campos.pie}) {
        for (CampoIRapida &c : *lista) {
            // A field without a position gets no column, and its print type is then its own field
            // type. The column pointer comes from the agent, which therefore has to live as long
            // as the fields use it.
            c.sqlColumna = c.posAgente >= 0 ? agente.getColumna(c.posAgente) : nullptr;
            c.tipoImp = c.sqlColumna != nullptr ? c.sqlColumna->tipoFormula : c.tipoCampo;
        }
    }
}

} // namespace cardo
