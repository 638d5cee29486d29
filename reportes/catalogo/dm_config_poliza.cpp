/*
 * Builds the accounting entries of a payroll policy and turns them into the account items of a
 * report. conectaConfiguraPoliza creates empty tables and forgets the groups, so it comes first;
 * llenaPolizaGrupos then sets the groups, and the concept and group tables are filled from the
 * catalogues or from files. generarPoliza combines their sub-accounts through a template into
 * m_poliza, and agregaAsientos gathers those entries by account and appends one SUMA formula for
 * each account. The free functions at the top build filters for the items and find the next free
 * position.
 */
#include "reportes/catalogo/dm_config_poliza.h"

#include "foundation/cell_view.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/sql_filter.h"
#include "foundation/vela_lookup_data_set.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <string_view>

namespace cardo {

// The position of a text here is the tipo that condicionFiltroCuenta switches on, so both must
// change together. The last two take no value.
const char *const kTiposFiltroCuenta[14] = {
    "Contenga:",      "NO Contenga:",         "Empieze Con:",     "NO Empieze Con:", "Termine En:",
    "NO Termine En:", "Sea Igual A:",         "Sea Diferente A:", "Sea Mayor Que",   "Sea Mayor e Igual A:",
    "Sea Menor Que",  "Sea Menor e Igual A:", "Esté Vacía",       "NO Esté Vacía",
};

namespace {

// The number beside a name is its text width, and 0 makes the column an integer. Old definitions
// are dropped first, so the call can be repeated; it leaves the table open and empty.
void cpDefine(ClientDataSet &ds, std::initializer_list<std::pair<const char *, int>> campos)
{
    ds.close();
    ds.clearFieldDefs();
    for (const auto &[nombre, size] : campos) {
        ds.addFieldDef({.name = QString::fromLatin1(nombre),
                        .type = size == 0 ? FieldType::Integer : FieldType::String,
                        .size = size});
    }
    ds.createDataSet();
}

void cpPon(ClientDataSet &ds, const char *campo, const QString &valor)
{
    Field &f = ds.field(QString::fromLatin1(campo));
    // Text longer than the column is cut to its width; a column of size 0 takes the text whole.
    f.setAsString(f.size() > 0 ? valor.left(f.size()) : valor);
}

} // namespace

// Drops what precedes the first "=" and then the first ".", and maps the column name left over to
// a lookup number. "Nivel=A.CB_NIVEL3" becomes "CB_NIVEL3" and gives 43. The comparison is case
// sensitive, and a column with no mapping gives -1, which importaGrupoCardo reports as not being a
// table.
int GrupoPoliza::entidad() const
{
    QString texto = formula;
    if (const qsizetype igual = texto.indexOf(QLatin1Char('=')); igual >= 0) {
        texto = texto.mid(igual + 1);
    }
    if (const qsizetype punto = texto.indexOf(QLatin1Char('.')); punto >= 0) {
        texto = texto.mid(punto + 1);
    }
    if (texto.startsWith(QLatin1String("CB_NIVEL"))) {
        bool ok = false;
        // The level is whatever follows the eight letters of "CB_NIVEL". No digits, or a level
        // such as 12, gives -1; level 0 has a number of its own outside the 41 to 49 run.
        const int nivel = texto.mid(8).toInt(&ok);
        if (!ok) {
            return -1;
        }
        if (nivel == 0) {
            return 157;
        }
        return nivel >= 1 && nivel <= 9 ? 40 + nivel : -1;
    }
    if (texto == QLatin1String("CB_PUESTO")) {
        return 59;
    }
    if (texto == QLatin1String("CB_CLASIFI")) {
        return 9;
    }
    if (texto == QLatin1String("CB_TURNO")) {
        return 69;
    }
    return -1;
}

// Builds one SQL condition, with the value quoted by agregaApostrofes. For tipo 2 and value "51"
// the pattern is 51%, so accounts starting with 51 match. An unknown tipo gives an empty text,
// which filtroCuentasPoliza leaves out.
QString condicionFiltroCuenta(int tipo, const QString &campo, const QString &valor)
{
    const auto q = [](const QString &texto) { return agregaApostrofes(texto); };
    const QString por = QStringLiteral("%");
    switch (tipo) {
    case 0:
        return campo + QStringLiteral(" LIKE ") + q(por + valor + por);
    case 1:
        return QStringLiteral(" NOT (") + campo + QStringLiteral(" LIKE ") + q(por + valor + por) + u')';
    case 2:
        return campo + QStringLiteral(" LIKE ") + q(valor + por);
    case 3:
        return QStringLiteral(" NOT (") + campo + QStringLiteral(" LIKE ") + q(valor + por) + u')';
    case 4:
        return campo + QStringLiteral(" LIKE ") + q(por + valor);
    case 5:
        return QStringLiteral(" NOT (") + campo + QStringLiteral(" LIKE ") + q(por + valor) + u')';
    case 6:
        return campo + QStringLiteral("=") + q(valor);
    case 7:
        return campo + QStringLiteral("<>") + q(valor);
    case 8:
        return campo + QStringLiteral("> ") + q(valor);
    case 9:
        return campo + QStringLiteral(">= ") + q(valor);
    case 10:
        return campo + QStringLiteral("< ") + q(valor);
    case 11:
        return campo + QStringLiteral("<= ") + q(valor);
    // The empty and not-empty tests ignore valor and compare the column with a quoted empty text.
    case 12:
        return campo + QStringLiteral("=") + q(QString());
    case 13:
        return campo + QStringLiteral("<>") + q(QString());
    default:
        return QString();
    }
}

// The fixed first term keeps the filter on account items even when the three parts are empty.
// Parts are joined without parentheses, so a part with an OR inside must bring its own.
QString filtroCuentasPoliza(const QString &tipoCuenta, const QString &filtroCuenta,
                            const QString &filtroFormula)
{
    QString filtro = QStringLiteral("CR_TIPO =0");
    for (const QString *parte : {&tipoCuenta, &filtroCuenta, &filtroFormula}) {
        if (!parte->isEmpty()) {
            filtro += QStringLiteral(" AND ") + *parte;
        }
    }
    return filtro;
}

// One more than the highest CR_POSICIO among the items with CR_TIPO 0: positions 0, 1 and 4 give
// 5, and no such item gives 0. Gaps are not reused. A pending edit is posted first so that its
// position counts.
int siguientePosicionCuenta(ClientDataSet &items)
{
    if (!items.isActive()) {
        return 0;
    }
    if (items.isEditing()) {
        items.post();
    }
    const ClientDataSet::ControlsDisabled congelado(items);
    const bool vacio = items.isEmpty();
    const RecordId donde = vacio ? RecordId{} : items.bookmark();
    const QString filtro = items.filter();
    const bool filtrado = items.isFiltered();
    // The filter is lifted for the scan because a hidden account also holds a position, and
    // ignoring it could hand out the same one twice.
    items.setFiltered(false);
    const Field &tipo = items.field(QStringLiteral("CR_TIPO"));
    const Field &posicion = items.field(QStringLiteral("CR_POSICIO"));
    int ultima = -1;
    for (items.first(); !items.eof(); items.next()) {
        if (tipo.asInteger() == 0) {
            ultima = std::max(ultima, posicion.asInteger());
        }
    }
    // The filter goes back before the bookmark, so the cursor returns to its row in the same view
    // the caller had. An empty view has no row to return to.
    items.setFilter(filtro);
    items.setFiltered(filtrado);
    if (!vacio) {
        items.gotoBookmark(donde);
    }
    return ultima + 1;
}

DmConfigPoliza::DmConfigPoliza(ContextoConfigPoliza contexto)
    : m_contexto(std::move(contexto))
{
    m_ctaConcepto.setName(QStringLiteral("cdsCtaConcepto"));
    m_poliza.setName(QStringLiteral("cdsPoliza"));
    for (int i = 0; i < kMaxGrupos; ++i) {
        // Table names count from 1 while the array counts from 0, so cdsGrupo1 is m_grupo[0].
        m_grupo[std::size_t(i)].setName(QStringLiteral("cdsGrupo%1").arg(i + 1));
    }
}

// Column order matters in the concept and group tables: generarPoliza takes the first column as
// the code, and importaArchivo sorts by it and matches a file's columns by position.
void DmConfigPoliza::defineTablas()
{
    cpDefine(m_ctaConcepto, {{"CONCEPTO", 0},
                             {"DESCRIPCION", 30},
                             {"SUBCUENTA", 30},
                             {"ASIENTO", 1},
                             {"COMENTARIO", 255},
                             {"TIPO", 20}});
    for (ClientDataSet &g : m_grupo) {
        cpDefine(g, {{"CODIGO", 6}, {"DESCRIPCION", 30}, {"SUBCUENTA", 30}, {"COMENTARIO", 30}});
    }
    cpDefine(m_poliza, {{"CONCEPTO", 0},
                        {"CUENTA", 30},
                        {"GRUPO1", 6},
                        {"GRUPO2", 6},
                        {"GRUPO3", 6},
                        {"GRUPO4", 6},
                        {"GRUPO5", 6},
                        {"TIPO", 1}});
}

// Groups set before this call are lost, and the tables are rebuilt empty, so llenaPolizaGrupos and
// the loading of tables must come after it.
bool DmConfigPoliza::conectaConfiguraPoliza()
{
    m_grupos.clear();
    defineTablas();
    return true;
}

void DmConfigPoliza::desconectaConfiguraPoliza()
{
    m_grupos.clear();
}

// The index counts from 0; outside the range the answer is null, which callers must test.
ClientDataSet *DmConfigPoliza::datasetGrupo(int grupo)
{
    return grupo >= 0 && grupo < kMaxGrupos ? &m_grupo[std::size_t(grupo)] : nullptr;
}

// Groups beyond kMaxGrupos are dropped, since there is no table or GRUPO column for them. The
// returned "name=formula" lines follow the order of m_grupos, so a line's position is the group
// index the other methods take.
QStringList DmConfigPoliza::llenaPolizaGrupos(const std::vector<GrupoPoliza> &grupos)
{
    m_grupos.assign(grupos.begin(), grupos.begin() + std::min<std::ptrdiff_t>(kMaxGrupos, grupos.size()));
    QStringList lineas;
    for (const GrupoPoliza &g : m_grupos) {
        lineas.append(g.nombre + u'=' + g.formula);
    }
    return lineas;
}

// tipos is a bit mask in which bit n admits concepts of CO_TIPO n: the value 6 admits types 1 and
// 2. The table is emptied before the source is checked, so a missing or closed source leaves no
// concepts. The walk moves the source's cursor and leaves it at the end.
void DmConfigPoliza::llenaConceptos(unsigned tipos)
{
    ClientDataSet *conceptos = m_contexto.conceptos ? m_contexto.conceptos() : nullptr;
    m_ctaConcepto.emptyDataSet();
    if (conceptos == nullptr || !conceptos->isActive()) {
        return;
    }
    const ClientDataSet::ControlsDisabled congelado(m_ctaConcepto);
    for (conceptos->first(); !conceptos->eof(); conceptos->next()) {
        const int tipo = conceptos->field(QStringLiteral("CO_TIPO")).asInteger();
        // The range is tested before the shift, because shifting by a negative or too large count
        // is undefined in C++.
        if (tipo < 0 || tipo > 7 || (tipos & (1U << unsigned(tipo))) == 0) {
            continue;
        }
        m_ctaConcepto.append();
        m_ctaConcepto.field(QStringLiteral("CONCEPTO"))
            .setAsInteger(conceptos->field(QStringLiteral("CO_NUMERO")).asInteger());
        cpPon(m_ctaConcepto, "DESCRIPCION", conceptos->field(QStringLiteral("CO_DESCRIP")).asString());
        // This column is optional in the source. Without it the sub-account stays blank, and
        // generarPoliza skips the concept.
        const Field *sub = conceptos->findField(QStringLiteral("CO_SUB_CTA"));
        cpPon(m_ctaConcepto, "SUBCUENTA", sub != nullptr ? sub->asString() : QString());
        // Deductions and the company's contributions are credits.
        cpPon(m_ctaConcepto, "ASIENTO", tipo == 2 || tipo == 3 ? QStringLiteral("A") : QStringLiteral("C"));
        cpPon(m_ctaConcepto, "TIPO", obtieneElemento(ListasFijas::lfTipoConcepto, tipo));
        m_ctaConcepto.post();
    }
    m_ctaConcepto.first();
}

void DmConfigPoliza::importaGrupoCardo(int grupo)
{
    // Both tests are needed before m_grupos is indexed: the first refuses an index past the groups
    // in use, and datasetGrupo gives null for a negative one.
    ClientDataSet *tabla = grupo < numeroGrupos() ? datasetGrupo(grupo) : nullptr;
    if (tabla == nullptr) {
        throw Error(QStringLiteral("No Hay Grupos Asignados"));
    }
    const int entidad = m_grupos[std::size_t(grupo)].entidad();
    VelaLookupDataSet *lookup = entidad >= 0 && m_contexto.lookup ? m_contexto.lookup(entidad) : nullptr;
    if (lookup == nullptr) {
        throw Error(QString::fromUtf8("El Campo por el Cual se Quiere Agrupar la Póliza no es Una Tabla"));
    }
    // The column holding the sub-account depends on the lookup table. A new number returned by
    // entidad() needs its case below, or TB_TEXTO is read instead.
    const char *subCuenta = "TB_TEXTO";
    if (entidad == 9 || (entidad >= 41 && entidad <= 49) || entidad == 157) {
        subCuenta = "TB_SUB_CTA";
    } else if (entidad == 59) {
        subCuenta = "PU_SUB_CTA";
    } else if (entidad == 69) {
        subCuenta = "TU_SUB_CTA";
    }
    lookup->conectar();
    ClientDataSet temporal;
    // Walking a copy leaves the cursor of the shared lookup where its other users have it.
    temporal.copiaDatos(*lookup);
    const Field *llave = temporal.findField(lookup->lookupKeyField());
    const Field *descripcion = temporal.findField(lookup->lookupDescriptionField());
    const Field *sub = temporal.findField(QString::fromLatin1(subCuenta));
    // Emptied only once the lookup has been opened and copied, so an exception up to here keeps
    // the codes the user already had.
    tabla->emptyDataSet();
    const ClientDataSet::ControlsDisabled congelado(*tabla);
    for (temporal.first(); !temporal.eof(); temporal.next()) {
        tabla->append();
        // A column the lookup does not have gives a blank text instead of stopping the import.
        cpPon(*tabla, "CODIGO", llave != nullptr ? llave->asString() : QString());
        cpPon(*tabla, "DESCRIPCION", descripcion != nullptr ? descripcion->asString() : QString());
        cpPon(*tabla, "SUBCUENTA", sub != nullptr ? sub->asString() : QString());
        tabla->post();
    }
    tabla->first();
}

// Empties the one table at this index, not the whole set of groups. An index out of range does
// nothing.
void DmConfigPoliza::borraGruposTodos(int grupo)
{
    if (ClientDataSet *tabla = datasetGrupo(grupo)) {
        tabla->emptyDataSet();
    }
}

QString DmConfigPoliza::archivoDefaultGrupo(int grupo)
{
    return QStringLiteral("CtaGrupo%1").arg(grupo);
}

void DmConfigPoliza::exportaArchivo(ClientDataSet &tabla, const QString &archivo)
{
    // The row being edited is posted so that the file includes it.
    if (tabla.isEditing()) {
        tabla.post();
    }
    tabla.saveToFile(archivo);
}

// The whole file is read and checked in a separate data set before the table is touched, so a file
// that is refused leaves the current rows in place.
void DmConfigPoliza::importaArchivo(ClientDataSet &tabla, const QString &archivo)
{
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            QStringLiteral("No se puede leer el archivo \"%1\": %2").arg(archivo, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    const QString noValido =
        QString::fromUtf8("El archivo \"%1\" no es un archivo de cuentas válido").arg(archivo);
    ClientDataSet leido;
    try {
        leido.setData(bytes);
    } catch (const DataSetError &e) {
        throw Error(noValido + QStringLiteral(": ") + e.message());
    }
    // The file must hold this table: the same fields, of the same kinds, in the same order.
    const std::vector<FieldDef> &esperados = tabla.fieldDefs();
    // Names are compared without case and types must match, but widths are not compared; longer
    // texts are cut when copied below. The loop stops at the first difference.
    bool igual = leido.fieldCount() == int(esperados.size());
    for (int i = 0; igual && i < leido.fieldCount(); ++i) {
        const Field &f = leido.fieldAt(i);
        const FieldDef &d = esperados[std::size_t(i)];
        igual = f.fieldName().compare(d.name, Qt::CaseInsensitive) == 0 && f.dataType() == d.type;
    }
    if (!igual) {
        throw Error(noValido + QStringLiteral(": sus columnas no corresponden a esta tabla"));
    }
    if (tabla.isEditing()) {
        // The pending edit is dropped rather than posted, because its row is about to be removed
        // with the rest.
        tabla.cancel();
    }
    tabla.emptyDataSet();
    const ClientDataSet::ControlsDisabled congelado(tabla);
    for (leido.first(); !leido.eof(); leido.next()) {
        tabla.append();
        for (int i = 0; i < leido.fieldCount(); ++i) {
            const Field &f = leido.fieldAt(i);
            // A null is not copied, so the column of the new row keeps its unset state instead of
            // becoming 0 or an empty text.
            if (!f.isNull()) {
                Field &destino = tabla.fieldAt(i);
                if (destino.dataType() == FieldType::Integer) {
                    destino.setAsInteger(f.asInteger());
                } else {
                    destino.setAsString(destino.size() > 0 ? f.asString().left(destino.size())
                                                           : f.asString());
                }
            }
        }
        tabla.post();
    }
    // Sorts the rows by their first column, the code, whatever order the file had.
    tabla.setIndexFieldNames(tabla.fieldAt(0).fieldName());
    tabla.first();
}

// Makes one entry for each combination of a concept and a code from each group, with its account
// written from the template. It needs the tables conectaConfiguraPoliza defines, and replaces the
// entries of an earlier call. Tables that are empty or unused do not reduce the result, since they
// count as a single blank choice.
void DmConfigPoliza::generarPoliza(const QString &plantilla)
{
    // Parallel lists: the same position in each belongs to one row. Groups leave asientos unfilled
    // by their rows, since the charge or credit mark comes from the concept.
    struct Lista
    {
        QStringList codigos;
        QStringList cuentas;
        QStringList asientos;
    };
    std::array<Lista, kMaxGrupos + 1> listas;
    const auto carga = [](ClientDataSet &tabla, Lista &lista, bool conAsiento) {
        if (tabla.isActive()) {
            if (tabla.isEditing()) {
                tabla.post();
            }
            const Field &codigo = tabla.fieldAt(0);
            const Field &cuenta = tabla.field(QStringLiteral("SUBCUENTA"));
            const Field *asiento = conAsiento ? tabla.findField(QStringLiteral("ASIENTO")) : nullptr;
            for (tabla.first(); !tabla.eof(); tabla.next()) {
                // A code without a sub-account has nothing to put in an account, so it takes no
                // part in the combinations.
                if (cuenta.asString().trimmed().isEmpty()) {
                    continue;
                }
                lista.codigos.append(codigo.asString());
                lista.cuentas.append(cuenta.asString());
                if (asiento != nullptr) {
                    lista.asientos.append(asiento->asString());
                }
            }
            tabla.first();
        }
        // One blank entry keeps the product of sizes from becoming 0. With 3 concepts, 2 codes in
        // group 1 and the other groups empty, the total is 3 x 2 x 1 x 1 x 1 x 1 = 6.
        if (lista.codigos.isEmpty()) {
            lista.codigos.append(QString());
            lista.cuentas.append(QString());
            lista.asientos.append(QString());
        }
    };
    carga(m_ctaConcepto, listas[0], true);
    for (int g = 0; g < kMaxGrupos; ++g) {
        carga(m_grupo[std::size_t(g)], listas[std::size_t(g + 1)], false);
    }

    // Every combination, concepts outermost and group 5 innermost.
    std::size_t total = 1;
    for (const Lista &l : listas) {
        total *= std::size_t(l.codigos.size());
    }
    std::array<qsizetype, kMaxGrupos + 1> sizes{};
    for (std::size_t i = 0; i < listas.size(); ++i) {
        sizes[i] = listas[i].codigos.size();
    }
    // The structure cut once into its literal pieces and the marks between them ("#CO", "#G1" to
    // "#G5", any case), so that each entry is one concatenation.
    struct Pieza
    {
        QString texto;
        int marca = -1; // -1: literal text; 0 the concept, 1 to 5 the groups
    };
    std::vector<Pieza> piezas;
    {
        static const char *const marcas[] = {"#CO", "#G1", "#G2", "#G3", "#G4", "#G5"};
        QString literal;
        // "5101-#CO-#g1" is cut into "5101-", mark 0, "-" and mark 1. Something like "#G9" matches
        // no mark and stays as literal text, and near the end the slice is shorter than three
        // characters, so it cannot match.
        for (qsizetype i = 0; i < plantilla.size();) {
            int encontrada = -1;
            for (int m = 0; m < 6 && encontrada < 0; ++m) {
                if (QStringView(plantilla).mid(i, 3).compare(QLatin1String(marcas[m]), Qt::CaseInsensitive) ==
                    0) {
                    encontrada = m;
                }
            }
            if (encontrada < 0) {
                literal.append(plantilla.at(i++));
                continue;
            }
            if (!literal.isEmpty()) {
                piezas.push_back({literal, -1});
                literal.clear();
            }
            piezas.push_back({QString(), encontrada});
            i += 3;
        }
        if (!literal.isEmpty()) {
            piezas.push_back({literal, -1});
        }
    }
    // Concept codes are converted once here instead of once per entry. A blank or unreadable code
    // becomes 0, which agregaAsientos reads as no concept.
    std::vector<int> numeros;
    for (const QString &codigo : listas[0].codigos) {
        bool ok = false;
        const int n = codigo.toInt(&ok);
        numeros.push_back(ok ? n : 0);
    }
    // Recreating the table drops the old entries but keeps the columns set in defineTablas. The
    // field references are taken afterwards, from the open table.
    m_poliza.close();
    m_poliza.createDataSet();
    Field &concepto = m_poliza.field(QStringLiteral("CONCEPTO"));
    Field &cuenta = m_poliza.field(QStringLiteral("CUENTA"));
    Field &tipo = m_poliza.field(QStringLiteral("TIPO"));
    std::array<Field *, kMaxGrupos> grupo{};
    for (int g = 0; g < kMaxGrupos; ++g) {
        grupo[std::size_t(g)] = &m_poliza.field(QStringLiteral("GRUPO%1").arg(g + 1));
        QStringList &codigos = listas[std::size_t(g + 1)].codigos;
        for (QString &c : codigos) {
            // Codes are cut to the column's width beforehand, so the loop below can write them
            // without measuring them again.
            c = c.left(grupo[std::size_t(g)]->size());
        }
    }
    const ClientDataSet::ControlsDisabled congelado(m_poliza);
    std::array<qsizetype, kMaxGrupos + 1> previo{};
    previo.fill(-1);
    QString texto;
    // The entry number is read like a number with mixed bases, innermost group first. With 3
    // concepts and 2 codes in group 1, entry 3 gives 3 % 2 = 1 for group 1 and then 1 % 3 = 1 for
    // the concept: the second of each.
    m_poliza.appendRecords(qsizetype(total), [&](qsizetype n, bool fresco) {
        std::array<qsizetype, kMaxGrupos + 1> i{};
        std::size_t resto = std::size_t(n);
        for (std::size_t k = listas.size(); k-- > 0;) {
            i[k] = qsizetype(resto % std::size_t(sizes[k]));
            resto /= std::size_t(sizes[k]);
        }
        texto.clear();
        for (const Pieza &p : piezas) {
            // Marks are replaced by sub-accounts, not by codes; the codes go to the GRUPO columns.
            texto += p.marca < 0 ? p.texto : listas[std::size_t(p.marca)].cuentas[i[std::size_t(p.marca)]];
        }
        // Entries whose accounts agree once cut to the column's width share one account in
        // agregaAsientos.
        cuenta.setAsString(texto.size() > cuenta.size() ? texto.left(cuenta.size()) : texto);
        // A record starts with the values of the one before: only what changed is written.
        if (fresco || i[0] != previo[0]) {
            concepto.setAsInteger(numeros[std::size_t(i[0])]);
            tipo.setAsString(listas[0].asientos[i[0]]);
        }
        for (std::size_t g = 0; g < std::size_t(kMaxGrupos); ++g) {
            if (fresco || i[g + 1] != previo[g + 1]) {
                grupo[g]->setAsString(listas[g + 1].codigos[i[g + 1]]);
            }
        }
        previo = i;
    });
    // The generated entries become the table's base data instead of being kept as a log of pending
    // inserts.
    m_poliza.mergeChangeLog();
    m_poliza.first();
}

// Position 0 of the lists holds the concepts and the rest the groups. Concepts 1 and 2, no code in
// group 1 and "A" in group 2 give SUMA( "1,2", , "A" ): an empty group in the middle keeps its
// comma so later ones stay in position, while trailing empty groups are dropped.
QString DmConfigPoliza::formulaSuma(const std::array<QStringList, kMaxGrupos + 1> &listas, int grupos)
{
    const auto parte = [](const QStringList &lista) {
        return lista.isEmpty() ? QString() : u'"' + lista.join(u',') + u'"';
    };
    int ultimo = std::clamp(grupos, 0, kMaxGrupos);
    while (ultimo > 0 && listas[std::size_t(ultimo)].isEmpty()) {
        --ultimo;
    }
    QString formula = QStringLiteral("SUMA( ") + parte(listas[0]);
    for (int g = 1; g <= ultimo; ++g) {
        formula += QStringLiteral(", ") + parte(listas[std::size_t(g)]);
    }
    return formula + QStringLiteral(" )");
}

// Entries with the same account are merged into one item that lists their distinct concepts and
// codes. For account "5101" with concepts 1 and 2 and code "A" in both, the formula is SUMA(
// "1,2", "A" ). Returns the number of items added, 0 when there are no entries.
int DmConfigPoliza::agregaAsientos(ClientDataSet &items, const std::function<void(int hechos)> &avance)
{
    if (!m_poliza.isActive() || m_poliza.isEmpty()) {
        return 0;
    }
    if (m_poliza.isEditing()) {
        m_poliza.post();
    }
    // The entries are read in place, as the stored texts: each account and code is made a string
    // once, not once per entry.
    struct Asiento
    {
        std::string_view tipo;
        std::vector<int> conceptos;
        std::array<std::vector<std::string_view>, kMaxGrupos> codigos;
    };
    // Only the groups in use are read; the lists of the others stay empty, and formulaSuma is told
    // where to stop.
    const int grupos = numeroGrupos();
    const int filas = m_poliza.recordCount();
    std::vector<int> renglones(static_cast<std::size_t>(filas));
    for (int r = 0; r < filas; ++r) {
        renglones[std::size_t(r)] = r;
    }
    std::vector<CellView> cuenta;
    std::vector<CellView> concepto;
    std::vector<CellView> tipo;
    std::array<std::vector<CellView>, kMaxGrupos> grupo;
    m_poliza.field(QStringLiteral("CUENTA")).cellsAt(renglones, cuenta);
    m_poliza.field(QStringLiteral("CONCEPTO")).cellsAt(renglones, concepto);
    m_poliza.field(QStringLiteral("TIPO")).cellsAt(renglones, tipo);
    for (int g = 0; g < grupos; ++g) {
        m_poliza.field(QStringLiteral("GRUPO%1").arg(g + 1)).cellsAt(renglones, grupo[std::size_t(g)]);
    }
    // The keys and codes are views of bytes held by m_poliza, so that table must not change until
    // the items are written, not even from avance. The map sorts by those bytes, which sets the
    // order in which accounts are appended.
    std::map<std::string_view, Asiento> cuentas;
    const auto esBlanco = [](std::string_view texto) {
        return std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' '; });
    };
    for (int r = 0; r < filas; ++r) {
        auto [it, nuevo] = cuentas.try_emplace(cuenta[std::size_t(r)].rawBytes());
        Asiento &a = it->second;
        if (nuevo) {
            // The first entry of an account decides between charge and credit for the whole item;
            // later entries do not change it.
            a.tipo = tipo[std::size_t(r)].rawBytes();
        }
        // An entry without a concept (no concept has a sub-account) sums no concept.
        const CellView &c = concepto[std::size_t(r)];
        const int numero = c.isNull() ? 0 : c.asInteger();
        // Repeated concepts are left out, and the rest keep the order in which they first appear.
        if (numero != 0 && std::find(a.conceptos.begin(), a.conceptos.end(), numero) == a.conceptos.end()) {
            a.conceptos.push_back(numero);
        }
        for (int g = 0; g < grupos; ++g) {
            const std::string_view codigo = grupo[std::size_t(g)][std::size_t(r)].rawBytes();
            std::vector<std::string_view> &lista = a.codigos[std::size_t(g)];
            if (!esBlanco(codigo) && std::find(lista.begin(), lista.end(), codigo) == lista.end()) {
                lista.push_back(codigo);
            }
        }
        // Reports after each 1024 rows, and the final call gives the full count: 2500 rows report
        // 1024, 2048 and 2500.
        if (avance && ((r + 1) & 1023) == 0) {
            avance(r + 1);
        }
    }
    if (items.isEditing()) {
        items.post();
    }
    // Taken before appending, because it walks the existing items; the new rows then count up from
    // it.
    int siguiente = siguientePosicionCuenta(items);
    const ClientDataSet::ControlsDisabled congelado(items);
    Field &posicion = items.field(QStringLiteral("CR_POSICIO"));
    Field &titulo = items.field(QStringLiteral("CR_TITULO"));
    Field &oper = items.field(QStringLiteral("CR_OPER"));
    Field &formula = items.field(QStringLiteral("CR_FORMULA"));
    const auto texto = [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    };
    auto it = cuentas.begin();
    std::array<QStringList, kMaxGrupos + 1> listas;
    items.appendRecords(qsizetype(cuentas.size()), [&](qsizetype, bool) {
        // One account is consumed per appended row, so the iterator moves in step with the count
        // given to appendRecords. The lists are shared between rows and cleared first.
        const Asiento &a = it->second;
        for (QStringList &l : listas) {
            l.clear();
        }
        for (const int numero : a.conceptos) {
            listas[0].append(QString::number(numero));
        }
        for (int g = 0; g < grupos; ++g) {
            for (const std::string_view codigo : a.codigos[std::size_t(g)]) {
                listas[std::size_t(g + 1)].append(texto(codigo));
            }
        }
        posicion.setAsInteger(siguiente++);
        titulo.setAsString(texto(it->first));
        // A "C" entry stores 0 and the others 1, matching the marks llenaConceptos writes.
        oper.setAsInteger(a.tipo == "C" ? 0 : 1);
        formula.setAsString(formulaSuma(listas, grupos));
        ++it;
    });
    if (avance) {
        avance(filas);
    }
    items.last();
    return int(cuentas.size());
}

// Removes the items with CR_TIPO 0, the same kind siguientePosicionCuenta counts, and keeps the
// rest.
void DmConfigPoliza::borraFormulasPoliza(ClientDataSet &items)
{
    if (!items.isActive()) {
        return;
    }
    const ClientDataSet::ControlsDisabled congelado(items);
    items.first();
    while (!items.eof()) {
        if (items.field(QStringLiteral("CR_TIPO")).asInteger() == 0) {
            // Deleting brings the following row under the cursor, so next() is called just for
            // rows that are kept; calling it here too would skip one.
            items.deleteRecord();
        } else {
            items.next();
        }
    }
}

} // namespace cardo
