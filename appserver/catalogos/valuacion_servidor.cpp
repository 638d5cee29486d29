/*
 * Serves the job valuation: it defines its tables and registers the calls that read and change
 * them. The status of the template in VALPLANT governs the writes: 0 allows changes to factors,
 * subfactors and levels, 1 allows valuations to be added, changed or copied. The writing methods
 * of ValuacionHandlers check rights, then status, then save in a transaction or through the shared
 * ordered-list save, and answer last. Order numbers link the tables, so a deletion or a move in
 * one has to be carried into the rows that refer to it.
 */
#include "appserver/catalogos/capacitacion_servidor.h"
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace cardo {

namespace {

// Numbers of the rights entries. The levels have none of their own and are saved under that of the
// subfactors.
constexpr int kValDerechoPlantillas = 531;
constexpr int kValDerechoFactores = 532;
constexpr int kValDerechoSubfactores = 533;
constexpr int kValDerechoValuaciones = 534;

// The catalogue numbers under which the saves are registered at the end. 43, 45 and 46 also arrive
// as iCatalogo in GrabaCamposVal.
constexpr int kValCatalogoPlantillas = 41;
constexpr int kValCatalogoFactores = 43;
constexpr int kValCatalogoSubfactores = 45;
constexpr int kValCatalogoNiveles = 46;

// An entry names the table, its order column and the columns within which the numbering runs.
// Subfactors are numbered through the whole template, not within their factor; levels are numbered
// within one subfactor.
const ListaConOrden kValFactores{"VALFACTOR", "VF_ORDEN", {"VL_CODIGO"}};
const ListaConOrden kValSubfactores{"VALSUBFAC", "VS_ORDEN", {"VL_CODIGO"}};
const ListaConOrden kValNiveles{"VALNIVEL", "VN_ORDEN", {"VL_CODIGO", "VS_ORDEN"}};

const TableDef &valTabla(const char *nombre)
{
    return CatalogosModule::catalogo().table(QString::fromLatin1(nombre));
}

// The templates that the rows of a delta belong to (their final VL_CODIGO, and the original one
// of a row moved to another template).
QSet<int> valPlantillasDelDelta(const PacketContent &delta, const QString &operacion)
{
    // Being a set, it makes ten rows of one template cost a single status query later.
    QSet<int> plantillas;
    const int f = campoDelPaquete(delta, "VL_CODIGO");
    // An empty delta may lack the column, as it touches no template. With rows but no VL_CODIGO
    // the template is unknown and its status could not be checked, so the change is refused.
    if (f < 0) {
        if (delta.rows.slotCount() > 0) {
            throw Error(QStringLiteral("%1: el cambio no trae VL_CODIGO").arg(operacion));
        }
        return plantillas;
    }
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        const QVariant v = valorFinalDelPaquete(delta, f, s);
        if (!v.isNull()) {
            plantillas.insert(v.toInt());
        }
    }
    return plantillas;
}

// Reads the current VL_STATUS. An invalid result means that no row was found; it throws, so a
// missing template is not taken for one with status 0.
int valStatusPlantilla(const QSqlDatabase &db, int plantilla)
{
    const QVariant v =
        sqlScalar(db, QStringLiteral("SELECT VL_STATUS FROM VALPLANT WHERE VL_CODIGO = ?"), {plantilla});
    if (!v.isValid()) {
        throw Error(QStringLiteral("La plantilla de valuación %1 no existe").arg(plantilla));
    }
    return v.toInt();
}

// A template's factors, subfactors and levels change only while it is in design; its
// valuations only while it is released.
void valRequiereStatus(const QSqlDatabase &db, const QSet<int> &plantillas, int status, const QString &accion)
{
    // Stops at the first template with another status; an empty set passes without a query.
    for (const int p : plantillas) {
        if (valStatusPlantilla(db, p) != status) {
            // The wording follows the status asked for: 0 speaks of design, another value of a
            // released template. accion is a Spanish infinitive set into the sentence, as in "No
            // se Puede Borrar a una Plantilla que No este en Diseño".
            throw Error(
                status == 0
                    ? QStringLiteral("No se Puede %1 a una Plantilla que No este en Diseño").arg(accion)
                    : QStringLiteral("No se Puede %1 a una Plantilla que No este Liberada").arg(accion));
        }
    }
}

// Picks the verb for the refusal message of valRequiereStatus. A mixed delta gets one verb:
// insertions win over deletions, and deletions over modifications. An empty delta gives
// "Modificar".
QString valAccionDelDelta(const PacketContent &delta)
{
    bool altas = false;
    bool bajas = false;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        altas = altas || delta.status[s] == DeltaStatus::Inserted;
        bajas = bajas || delta.status[s] == DeltaStatus::Deleted;
    }
    return altas ? QStringLiteral("Agregar") : bajas ? QStringLiteral("Borrar") : QStringLiteral("Modificar");
}

// The original order numbers of the deleted rows of a delta, by template.
std::vector<std::pair<int, int>> valBajas(const PacketContent &delta, const char *campoOrden)
{
    // Pairs of template and order number, in that position, taken from the deleted rows alone.
    std::vector<std::pair<int, int>> bajas;
    const int fPlantilla = campoDelPaquete(delta, "VL_CODIGO");
    const int fOrden = campoDelPaquete(delta, campoOrden);
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        if (delta.status[s] == DeltaStatus::Deleted) {
            bajas.emplace_back(int(enteroDelPaquete(delta, fPlantilla, s).value_or(0)),
                               int(enteroDelPaquete(delta, fOrden, s).value_or(0)));
        }
    }
    // The highest first, so that each shift leaves the lower numbers as they were.
    std::sort(bajas.begin(), bajas.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // The sort compares order numbers alone and may mix templates. That does not matter, because
    // the statements run for a pair are limited to its VL_CODIGO.
    return bajas;
}

// Closes the gap that a deleted row left in the rows that name it by number (the subfactors of
// a factor, the levels of a subfactor), through negative numbers so that no key meets another.
void valCierraHueco(const QSqlDatabase &db, const char *tabla, const char *campo, int plantilla, int orden)
{
    // Table and column names cannot be bound as values, so they are set into the SQL text and the
    // callers pass literals.
    const QString t = QLatin1String(tabla);
    const QString c = QLatin1String(campo);
    // Writes the new number with a minus sign. With row 3 deleted, 4 becomes -3 and 5 becomes -4,
    // so a new key cannot equal one still in use, in whatever order the database updates the rows.
    sqlExec(db, QStringLiteral("UPDATE %1 SET %2 = -(%2 - 1) WHERE VL_CODIGO = ? AND %2 > ?").arg(t, c),
            {plantilla, orden});
    // Turns the signs back: -3 becomes 3 and -4 becomes 4. It takes all the negative numbers of
    // the template, so stored order numbers have to be positive outside this pair of statements.
    sqlExec(db, QStringLiteral("UPDATE %1 SET %2 = -%2 WHERE VL_CODIGO = ? AND %2 < 0").arg(t, c),
            {plantilla});
}

// Holds the handlers of the valuation calls. One instance is shared by the operations and by the
// list saves registered at the end, which works because its sole member is a reference and a call
// keeps its data in locals.
class ValuacionHandlers final
{
public:
    explicit ValuacionHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    // Names all four rights, since factors, subfactors and valuations hang from a template; the
    // reads further down name fewer.
    void getPlantillas(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(
            m_servidor, call,
            {kValDerechoPlantillas, kValDerechoFactores, kValDerechoSubfactores, kValDerechoValuaciones});
        m_servidor.read(call, out, QStringLiteral("VALPLANT"));
    }

    void getFactores(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call,
                                  {kValDerechoFactores, kValDerechoSubfactores, kValDerechoValuaciones});
        leePorPlantilla(call, out, "VALFACTOR");
    }

    void getSubfactores(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kValDerechoSubfactores, kValDerechoValuaciones});
        leePorPlantilla(call, out, "VALSUBFAC");
    }

    // The scale of one subfactor, or (subfactor 0) the levels of every subfactor of the template.
    void getNiveles(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kValDerechoSubfactores, kValDerechoValuaciones});
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        lectura.equals = {{QStringLiteral("VL_CODIGO"), r.integer(QLatin1String("iPlantilla"))}};
        const int subfactor = r.integer(QLatin1String("iOrden"));
        // A subfactor above 0 adds a second equality. iPlantilla 3 with iOrden 2 reads the scale
        // of subfactor 2; with iOrden 0 it reads the scales of the whole template 3.
        if (subfactor > 0) {
            lectura.equals.emplace_back(QStringLiteral("VS_ORDEN"), subfactor);
        }
        m_servidor.read(call, out, QStringLiteral("VALNIVEL"), lectura);
    }

    // Factors, subfactors and levels of a template in design, with the order number that the
    // server gives; a deleted factor takes its subfactors and their levels along, a deleted
    // subfactor its levels, and the rows that name the ones after it by number follow them.
    void grabaCampos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int catalogo = r.integer(QLatin1String("iCatalogo"));
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("oDelta"));
        // ErrorCount and iFolio are read from the request, but their values are not used; those of
        // the answer come from the save.
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("iFolio"));
        // Handed to the save as a reference parameter and then returned as iFolio.
        int folio = 0;
        const DeltaResult result = grabaCamposDe(call, catalogo, delta, folio);
        escribeListaConOrden(out, result, "iFolio", folio);
    }

    // The common path of the three lists, used by GrabaCamposVal and by the catalogue saves
    // registered below. It picks the list and its right, checks right and status, and passes
    // grabaListaConOrden the steps antes and despues, which look after the tables that depend on
    // the list.
    DeltaResult grabaCamposDe(OperationCall &call, int catalogo, const PacketContent &delta, int &folio)
    {
        const ListaConOrden *lista = nullptr;
        int derecho = 0;
        switch (catalogo) {
        case kValCatalogoFactores:
            lista = &kValFactores;
            derecho = kValDerechoFactores;
            break;
        case kValCatalogoSubfactores:
            lista = &kValSubfactores;
            derecho = kValDerechoSubfactores;
            break;
        case kValCatalogoNiveles:
            lista = &kValNiveles;
            derecho = kValDerechoSubfactores;
            break;
        // Templates (41) end up here too, since they are saved by a handler of their own.
        default:
            throw Error(QStringLiteral("%1: el catálogo %2 no es de valuación")
                            .arg(call.operationName)
                            .arg(catalogo));
        }
        m_servidor.requireBits(call, derecho, DataSetOperations::bitsNeeded(delta));
        // Status 0 is design. The check covers the templates gathered from the whole delta, so one
        // that is released refuses the entire change.
        valRequiereStatus(m_servidor.db(call), valPlantillasDelDelta(delta, call.operationName), 0,
                          valAccionDelDelta(delta));
        // Levels set neither step, because no other table here is renumbered after them.
        PasoListaConOrden antes;
        PasoListaConOrden despues;
        if (catalogo == kValCatalogoFactores) {
            antes = [](const QSqlDatabase &db, const PacketContent &d) {
                for (const auto &[plantilla, orden] : valBajas(d, "VF_ORDEN")) {
                    // The levels go first: the subquery finds them through VALSUBFAC, and once the
                    // subfactors were deleted it would find none.
                    sqlExec(db,
                            QStringLiteral("DELETE FROM VALNIVEL WHERE VL_CODIGO = ? AND VS_ORDEN IN (SELECT "
                                           "VS_ORDEN FROM VALSUBFAC WHERE VL_CODIGO = ? AND VF_ORDEN = ?)"),
                            {plantilla, plantilla, orden});
                    sqlExec(db, QStringLiteral("DELETE FROM VALSUBFAC WHERE VL_CODIGO = ? AND VF_ORDEN = ?"),
                            {plantilla, orden});
                }
            };
            // VF_ORDEN is not in the key of VALSUBFAC, so a direct subtraction cannot collide. If
            // factors 2 and 4 of five are deleted, 4 is handled first: references to 5 become 4.
            // Then those above 2 drop by one, so 3 becomes 2 and 4 becomes 3. Starting with 2
            // would turn 5 into 4 and leave it there.
            despues = [](const QSqlDatabase &db, const PacketContent &d) {
                for (const auto &[plantilla, orden] : valBajas(d, "VF_ORDEN")) {
                    sqlExec(
                        db,
                        QStringLiteral("UPDATE VALSUBFAC SET VF_ORDEN = VF_ORDEN - 1 WHERE VL_CODIGO = ? AND "
                                       "VF_ORDEN > ?"),
                        {plantilla, orden});
                }
            };
        } else if (catalogo == kValCatalogoSubfactores) {
            // The levels are found by the old order number of their subfactor, so they have to go
            // before despues renumbers the ones that remain.
            antes = [](const QSqlDatabase &db, const PacketContent &d) {
                for (const auto &[plantilla, orden] : valBajas(d, "VS_ORDEN")) {
                    sqlExec(db, QStringLiteral("DELETE FROM VALNIVEL WHERE VL_CODIGO = ? AND VS_ORDEN = ?"),
                            {plantilla, orden});
                }
            };
            // VS_ORDEN is in the key of VALNIVEL, unlike VF_ORDEN in VALSUBFAC, so this gap is
            // closed by way of negative numbers.
            despues = [](const QSqlDatabase &db, const PacketContent &d) {
                for (const auto &[plantilla, orden] : valBajas(d, "VS_ORDEN")) {
                    valCierraHueco(db, "VALNIVEL", "VS_ORDEN", plantilla, orden);
                }
            };
        }
        return grabaListaConOrden(m_servidor, call, *lista, delta, folio, antes, despues);
    }
    // The valuations that the screen's parameters pick: template, position, dates, status.
    void getValuaciones(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kValDerechoValuaciones});
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        // A parameter that the screen did not send comes back as an empty OleVariant, so the tests
        // below treat absent and empty alike.
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        // Conditions and bound values grow side by side: a condition adds one ? and one value, so
        // their order stays the same.
        QStringList condiciones;
        QVariantList valores;
        // A template number of 0 or less sets no condition.
        if (const int plantilla = valor("Plantilla").toInt(); plantilla > 0) {
            condiciones << QStringLiteral("VL_CODIGO = ?");
            valores << plantilla;
        }
        // A code made of blanks is trimmed away and sets no condition.
        if (const QString puesto = valor("Puesto").toString().trimmed(); !puesto.isEmpty()) {
            condiciones << QStringLiteral("PU_CODIGO = ?");
            valores << puesto;
        }
        // 0 is a real status, the one a copied valuation starts with, and must filter. An absent
        // value is therefore told apart from it before toInt is used, and a negative one stands
        // for no filter.
        const OleVariant status = valor("Status");
        if (!status.isEmpty() && !status.isNull() && status.toInt() >= 0) {
            condiciones << QStringLiteral("VP_STATUS = ?");
            valores << status.toInt();
        }
        // Both ends are inclusive, and either may be missing, which leaves the range open on that
        // side.
        for (const auto &[nombre, operador] :
             {std::pair{"FechaInicial", ">="}, std::pair{"FechaFinal", "<="}}) {
            const OleVariant v = valor(nombre);
            const QDate fecha = v.isEmpty() || v.isNull() ? QDate() : v.toDateTime().toQDate();
            // An OLE date of zero falls in 1899, so it counts as no date, like the other years up
            // to 1900.
            if (fecha.isValid() && fecha.year() > 1900) {
                condiciones << QStringLiteral("VP_FECHA %1 ?").arg(QLatin1String(operador));
                valores << fecha.toString(Qt::ISODate);
            }
        }
        const TableDef &t = valTabla("VALUACION");
        std::vector<TableColumn> columnas = t.columns;
        QStringList expresiones;
        for (const TableColumn &c : columnas) {
            // A column with a source expression is selected as that expression under the column's
            // name. The columns of VALUACION are defined below without one, so the list consists
            // of plain names.
            expresiones << (c.source.isEmpty() ? c.name : QStringLiteral("%1 AS %2").arg(c.source, c.name));
        }
        // Without conditions the WHERE is left out altogether. The select list is built from
        // columnas in order, and the same vector tells leeConsulta what the result holds.
        DeltaRequest::writePacket(
            out, CapacitacionServidor::leeConsulta(
                     m_servidor.db(call), columnas,
                     QStringLiteral("SELECT %1 FROM VALUACION%2 ORDER BY VP_FOLIO")
                         .arg(expresiones.join(QStringLiteral(", ")),
                              condiciones.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "))),
                     valores));
    }

    void getPuntos(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kValDerechoValuaciones});
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        // VP_FOLIO is the first half of the key of VALPUNTOS, so this equality gives all the
        // answers of one valuation.
        lectura.equals = {{QStringLiteral("VP_FOLIO"), r.integer(QLatin1String("iValuacion"))}};
        m_servidor.read(call, out, QStringLiteral("VALPUNTOS"), lectura);
    }

    // A new valuation of a released template with the folio that the server gives, and one
    // unanswered row for each subfactor of the template, in one transaction.
    void agrega(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // Not const, because the folios are written into it below.
        PacketContent delta = DeltaRequest::delta(r, QLatin1String("oDelta"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("iFolio"));
        const int plantilla = r.integer(QLatin1String("iPlantilla"));
        m_servidor.requireBits(call, kValDerechoValuaciones, DerechoAlta);
        const QSqlDatabase db = m_servidor.db(call);
        // The templates named in the rows and the one in iPlantilla are checked together, since
        // the client sends them separately and they may differ.
        QSet<int> plantillas = valPlantillasDelDelta(delta, call.operationName);
        plantillas.insert(plantilla);
        valRequiereStatus(db, plantillas, 1, QStringLiteral("Agregar"));
        const int fFolio = campoDelPaquete(delta, "VP_FOLIO");
        // Without the column there is no cell to hold the number that the server gives.
        if (fFolio < 0) {
            throw Error(QStringLiteral("%1: el cambio no trae VP_FOLIO").arg(call.operationName));
        }
        // Opened before the highest folio is read, so that the numbering, the valuations and their
        // answers end in one commit.
        SqlTransaction transaction(db);
        // An empty table gives 0, so its first folio is 1. With 57 as the highest, two new rows
        // get 58 and 59.
        int siguiente =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(VP_FOLIO), 0) FROM VALUACION")).toInt();
        std::vector<std::pair<ColumnStore::Slot, int>> nuevos;
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            // One modified or deleted row makes the whole call fail before anything is saved.
            if (delta.status[s] != DeltaStatus::Inserted) {
                throw Error(QStringLiteral("%1: sólo agrega valuaciones").arg(call.operationName));
            }
            // Overwrites whatever folio the client sent. The pair kept in nuevos ties the number
            // to its slot, so that the answers can be added once the outcome of the row is known.
            delta.rows.setInt32(fFolio, s, ++siguiente);
            nuevos.emplace_back(s, siguiente);
        }
        // A position is valuated once a day; the refusal names the unique index, as the
        // client's reconcile handler looks for.
        const int fPuesto = campoDelPaquete(delta, "PU_CODIGO");
        const int fFecha = campoDelPaquete(delta, "VP_FECHA");
        // Gives the refusal text for a row, or an empty string to let it pass. If either column is
        // missing there is nothing to compare, and the row goes on to the save.
        const auto repetida = [&](ColumnStore::Slot s) {
            if (fPuesto < 0 || fFecha < 0) {
                return QString();
            }
            // The date may come as a QDate or in another form. The first ten characters of an ISO
            // text such as "2030-01-31T00:00:00" are the day, so both forms give the same value to
            // compare with VP_FECHA.
            const QVariant fecha = valorDelPaquete(delta, fFecha, s);
            const QString dia = fecha.typeId() == QMetaType::QDate ? fecha.toDate().toString(Qt::ISODate)
                                                                   : fecha.toString().left(10);
            return sqlScalar(db,
                             QStringLiteral("SELECT 1 FROM VALUACION WHERE PU_CODIGO = ? AND VP_FECHA = ?"),
                             {valorDelPaquete(delta, fPuesto, s), dia})
                           .isValid()
                       ? QStringLiteral(
                             "Cannot insert duplicate key row in object 'dbo.VALUACION' with unique "
                             "index 'XAK1VALUACION'.")
                       : QString();
        };
        // Check and save are handed over together, so a repeated valuation is reported in the
        // result while the other rows can still be saved.
        const DeltaResult result = DeltaRequest::applyExcept(delta, repetida, [&](const PacketContent &d) {
            return m_servidor.apply(call, QStringLiteral("VALUACION"), d, true);
        });
        const QSet<ColumnStore::Slot> rechazados = CapacitacionServidor::rechazados(delta, result);
        int folio = 0;
        // A refused row has a folio in nuevos but no row in VALUACION, so it gets no answers and
        // its number is skipped: if 58 is refused and 59 saved, folio ends as 59. With several
        // saved rows the last folio is returned, and with none 0.
        for (const auto &[slot, numero] : nuevos) {
            if (rechazados.contains(slot)) {
                continue;
            }
            folio = numero;
            // VT_ORDEN takes the subfactor's VS_ORDEN. VT_CUAL 0 marks an answer as still open,
            // and graba leaves such rows out of the totals. The template is read from the
            // valuation just stored, so the answers follow what was saved rather than iPlantilla.
            sqlExec(db,
                    QStringLiteral("INSERT INTO VALPUNTOS (VP_FOLIO, VT_ORDEN, VT_CUAL, VT_PUNTOS) SELECT ?, "
                                   "VS_ORDEN, 0, 0 FROM VALSUBFAC WHERE VL_CODIGO = (SELECT VL_CODIGO FROM "
                                   "VALUACION WHERE VP_FOLIO = ?)"),
                    {numero, numero});
        }
        transaction.commit();
        escribeListaConOrden(out, result, "iFolio", folio);
    }

    // A valuation and its answers in one transaction; the totals are those of its answers as
    // stored, whatever the delta says.
    void graba(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant vDelta = r.variant(QLatin1String("oDelta"));
        const OleVariant vPuntos = r.variant(QLatin1String("oPDelta"));
        PacketContent valuaciones;
        PacketContent puntos;
        // Either part may be missing from the request. The two flags decide which deltas are
        // unpacked, saved and reported.
        const bool conValuaciones = !vDelta.isNull() && !vDelta.isEmpty();
        const bool conPuntos = !vPuntos.isNull() && !vPuntos.isEmpty();
        if (conValuaciones) {
            valuaciones = DeltaRequest::delta(r, QLatin1String("oDelta"));
        }
        if (conPuntos) {
            puntos = DeltaRequest::delta(r, QLatin1String("oPDelta"));
        }
        // A change of answers counts as modifying the valuation, whatever the rows of the answer
        // delta do. Both needs are joined with a bitwise or and checked at once.
        const int bits = (conValuaciones ? DataSetOperations::bitsNeeded(valuaciones) : 0) |
                         (conPuntos ? DerechoModifica : 0);
        m_servidor.requireBits(call, kValDerechoValuaciones, bits);
        const QSqlDatabase db = m_servidor.db(call);
        // The folios named in either delta. They lead to the stored templates, to the totals that
        // have to be computed again and to the iFolio of the answer.
        QSet<int> folios;
        for (const PacketContent *d : {&valuaciones, &puntos}) {
            const int f = campoDelPaquete(*d, "VP_FOLIO");
            // The test on f passes over a packet that has no VP_FOLIO, such as that of a part that
            // was not sent.
            for (ColumnStore::Slot s = 0; f >= 0 && s < d->rows.slotCount(); ++s) {
                const QVariant v = valorFinalDelPaquete(*d, f, s);
                if (!v.isNull()) {
                    folios.insert(v.toInt());
                }
            }
        }
        // Starts with the templates that the delta names; the loop below adds those stored for the
        // folios. A valuation can thus neither be moved into a template that is not released nor
        // be taken out of one.
        QSet<int> plantillas =
            conValuaciones ? valPlantillasDelDelta(valuaciones, call.operationName) : QSet<int>();
        for (const int folio : folios) {
            const QVariant p =
                sqlScalar(db, QStringLiteral("SELECT VL_CODIGO FROM VALUACION WHERE VP_FOLIO = ?"), {folio});
            // A folio with no stored valuation adds no template.
            if (p.isValid()) {
                plantillas.insert(p.toInt());
            }
        }
        valRequiereStatus(db, plantillas, 1, QStringLiteral("Modificar"));
        // The delta is stamped with the session's user if it carries US_CODIGO and there is a
        // session; otherwise it stays as it came. This has to happen before the delta is applied.
        if (conValuaciones && campoDelPaquete(valuaciones, "US_CODIGO") >= 0 && call.session) {
            DeltaRequest::marcaUsuario(valuaciones, call.session->usuario);
        }
        SqlTransaction transaction(db);
        DeltaResult rv;
        DeltaResult rp;
        if (conValuaciones) {
            rv = m_servidor.apply(call, QStringLiteral("VALUACION"), valuaciones, true);
        }
        if (conPuntos) {
            rp = m_servidor.apply(call, QStringLiteral("VALPUNTOS"), puntos, true);
        }
        // Runs after both saves because it sums the stored answers. Rows with VT_CUAL 0 are open
        // and do not count: the pairs (2, 10), (0, 0) and (1, 15) of VT_CUAL and VT_PUNTOS give
        // VP_PUNTOS 25 and VP_NUM_FIN 2. COALESCE turns the missing sum of a valuation without
        // answers into 0. For a deleted valuation the UPDATE finds no row.
        for (const int folio : folios) {
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE VALUACION SET VP_PUNTOS = (SELECT COALESCE(SUM(VT_PUNTOS), 0) FROM "
                        "VALPUNTOS WHERE VP_FOLIO = ? AND VT_CUAL <> 0), VP_NUM_FIN = (SELECT COUNT(*) "
                        "FROM VALPUNTOS WHERE VP_FOLIO = ? AND VT_CUAL <> 0) WHERE VP_FOLIO = ?"),
                    {folio, folio, folio});
        }
        transaction.commit();
        out.beginObject();
        // A single folio is returned as such; with none or several there is no one number to give,
        // and the answer is 0.
        out.name(QLatin1String("iFolio")).number(folios.size() == 1 ? *folios.begin() : 0);
        // The errors are counted apart: ErrorCount is for the valuations, PErrorCount for their
        // answers.
        out.name(QLatin1String("ErrorCount")).number(rv.errorCount);
        out.name(QLatin1String("PErrorCount")).number(rp.errorCount);
        out.name(QLatin1String("Valor"));
        // Valor carries the outcome of the answers and Result that of the valuations; a part that
        // was not sent is null.
        if (conPuntos) {
            DeltaRequest::writeAnswer(out, rp);
        } else {
            out.null();
        }
        out.name(QLatin1String("Result"));
        if (conValuaciones) {
            DeltaRequest::writeAnswer(out, rv);
        } else {
            out.null();
        }
        out.endObject();
    }

    // A valuation copied, with its answers, to another position and date, made by the user the
    // screen names; the copy starts "En proceso".
    void copia(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        r.integer(QLatin1String("ErrorCount"));
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        const int fuente = valor("Folio").toInt();
        const QString puesto = valor("Puesto").toString().trimmed();
        const OleVariant vFecha = valor("Fecha");
        // A missing date becomes an invalid QDate, which the next test refuses along with a
        // missing source or position.
        const QDate fecha = vFecha.isEmpty() || vFecha.isNull() ? QDate() : vFecha.toDateTime().toQDate();
        if (fuente <= 0 || puesto.isEmpty() || !fecha.isValid()) {
            throw Error(
                QStringLiteral("%1 necesita la valuación, el puesto y la fecha").arg(call.operationName));
        }
        m_servidor.requireBits(call, kValDerechoValuaciones, DerechoAlta);
        const QSqlDatabase db = m_servidor.db(call);
        // Also serves as the test that the source exists. Its template must be released, because
        // the copy is a new valuation of the same template.
        const QVariant plantilla =
            sqlScalar(db, QStringLiteral("SELECT VL_CODIGO FROM VALUACION WHERE VP_FOLIO = ?"), {fuente});
        if (!plantilla.isValid()) {
            throw Error(QStringLiteral("La valuación %1 no existe").arg(fuente));
        }
        valRequiereStatus(db, {plantilla.toInt()}, 1, QStringLiteral("Copiar Puesto"));
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {puesto}).isValid()) {
            throw Error(QStringLiteral("El puesto %1 no existe").arg(puesto));
        }
        const QString dia = fecha.toString(Qt::ISODate);
        // The same rule as in agrega, one valuation per position and day. Here it ends the call
        // with an Error, as there are no other rows to save.
        if (sqlScalar(db, QStringLiteral("SELECT 1 FROM VALUACION WHERE PU_CODIGO = ? AND VP_FECHA = ?"),
                      {puesto, dia})
                .isValid()) {
            throw Error(QStringLiteral("¡ Valuación ya Registrada con el Puesto: %1 y Fecha: %2 !")
                            .arg(puesto, fecha.toString(QStringLiteral("dd/MMM/yy"))));
        }
        // The user comes from the parameter if it is above 0, otherwise from the session, and is 0
        // without either.
        const OleVariant vUsuario = valor("Usuario");
        const int usuario = !vUsuario.isEmpty() && !vUsuario.isNull() && vUsuario.toInt() > 0
                                ? vUsuario.toInt()
                                : (call.session ? call.session->usuario : 0);
        SqlTransaction transaction(db);
        // The highest folio plus one, or 1 for an empty table.
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(VP_FOLIO), 0) + 1 FROM VALUACION")).toInt();
        // The values bound are the new folio, position, user, day and source folio, in the order
        // of the ? marks. VP_STATUS is the literal 0. The totals are copied rather than computed
        // and agree with the copy because the answers below are copied unchanged.
        sqlExec(
            db,
            QStringLiteral("INSERT INTO VALUACION (VP_FOLIO, VL_CODIGO, PU_CODIGO, US_CODIGO, VP_FECHA, "
                           "VP_FEC_INI, VP_FEC_FIN, VP_STATUS, VP_PUNTOS, VP_NUM_FIN, VP_GRADO, VP_PT_CODE, "
                           "VP_PT_NOM, VP_PT_GRAD, VP_COMENTA) SELECT ?, VL_CODIGO, ?, ?, ?, VP_FEC_INI, "
                           "VP_FEC_FIN, 0, VP_PUNTOS, VP_NUM_FIN, VP_GRADO, VP_PT_CODE, VP_PT_NOM, "
                           "VP_PT_GRAD, VP_COMENTA FROM VALUACION WHERE VP_FOLIO = ?"),
            {folio, puesto, usuario, dia, fuente});
        // VT_CUAL, VT_PUNTOS and VT_COMENTA come along, so the copy starts with the answers of its
        // source, not with open ones as in agrega.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO VALPUNTOS (VP_FOLIO, VT_ORDEN, VT_CUAL, VT_PUNTOS, VT_COMENTA) "
                    "SELECT ?, VT_ORDEN, VT_CUAL, VT_PUNTOS, VT_COMENTA FROM VALPUNTOS WHERE VP_FOLIO = ?"),
                {folio, fuente});
        transaction.commit();
        // Failures leave by exception, so reaching this point means ErrorCount 0; Result is the
        // new folio.
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(0);
        out.name(QLatin1String("Result")).number(folio);
        out.endObject();
    }

private:
    // Serves factors and subfactors, whose tables both hold VL_CODIGO. The rights have been
    // checked by the calling method.
    void leePorPlantilla(OperationCall &call, JsonWriter &out, const char *tabla)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        lectura.equals = {{QStringLiteral("VL_CODIGO"), r.integer(QLatin1String("iPlantilla"))}};
        m_servidor.read(call, out, QString::fromLatin1(tabla), lectura);
    }

    // Not owned; it has to outlive the handlers, which the registered operations keep alive.
    CatalogosServidor &m_servidor;
};

// The points of a subfactor's scale: the highest, the lowest.
QString valPuntosSubfactor(const char *funcion, const char *tabla)
{
    // Builds a subquery to be set into a larger SELECT: tabla is the name or alias that the outer
    // query gives to the subfactor table. COALESCE makes a subfactor without levels count as 0.
    return QStringLiteral(
               "(SELECT COALESCE(%1(N.VN_PUNTOS), 0) FROM VALNIVEL N WHERE N.VL_CODIGO = %2.VL_CODIGO "
               "AND N.VS_ORDEN = %2.VS_ORDEN)")
        .arg(QLatin1String(funcion), QLatin1String(tabla));
}

} // namespace

// The job valuation of the module "catalogos": templates (GrabaCatalogo 41) with their factors,
// subfactors and levels (GrabaCamposVal), and the valuations of positions with their answers.
// The counters and point totals of templates, factors and subfactors are computed by the reads.
void catalogosValuacionTablas(TableCatalog &catalog)
{
    // These two are written for the alias S, so the totals of templates and factors below have to
    // call VALSUBFAC by that name.
    const QString maxSub = valPuntosSubfactor("MAX", "S");
    const QString minSub = valPuntosSubfactor("MIN", "S");
    // A column with SQL in place of a stored value. The last argument marks it read-only, which
    // TU_FESTIVO of the shifts is not.
    const auto calculada = [](const char *nombre, FieldType tipo, const QString &sql) {
        return columna(nombre, tipo, 0, false, sql, true);
    };
    // The point limits are sums over the subfactors: levels of 5, 10 and 20 in one and of 0 and 15
    // in another give VL_MIN_PTS 5 and VL_MAX_PTS 35. VL_CODIGO is not marked required, and the
    // save below gives a number to a new template that brings none.
    catalog.add(tablaDef(
        "VALPLANT",
        {columna("VL_CODIGO", FieldType::Integer), columna("VL_NOMBRE", FieldType::String, 40, true),
         columna("VL_COMENTA", FieldType::Memo), columna("VL_FECHA", FieldType::Date),
         columna("VL_STATUS", FieldType::SmallInt, 0, true),
         columna("VL_TAB_PTS", FieldType::Integer, 0, true),
         calculada(
             "VL_NUM_FAC", FieldType::Integer,
             QStringLiteral("(SELECT COUNT(*) FROM VALFACTOR F WHERE F.VL_CODIGO = VALPLANT.VL_CODIGO)")),
         calculada(
             "VL_NUM_SUB", FieldType::Integer,
             QStringLiteral("(SELECT COUNT(*) FROM VALSUBFAC S WHERE S.VL_CODIGO = VALPLANT.VL_CODIGO)")),
         calculada("VL_MIN_PTS", FieldType::Float,
                   QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM VALSUBFAC S WHERE S.VL_CODIGO = "
                                  "VALPLANT.VL_CODIGO)")
                       .arg(minSub)),
         calculada("VL_MAX_PTS", FieldType::Float,
                   QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM VALSUBFAC S WHERE S.VL_CODIGO = "
                                  "VALPLANT.VL_CODIGO)")
                       .arg(maxSub)),
         calculada(
             "VL_NUM_PTO", FieldType::Integer,
             QStringLiteral("(SELECT COUNT(*) FROM VALUACION V WHERE V.VL_CODIGO = VALPLANT.VL_CODIGO)")),
         columna("VL_INGLES", FieldType::String, 40), columna("VL_TEXTO", FieldType::String, 40),
         columna("VL_NUMERO", FieldType::Float)},
        {QStringLiteral("VL_CODIGO")}));
    // VF_MAX_PTS sums the highest level of the subfactors that carry the factor's number, so it is
    // right as long as VF_ORDEN in VALSUBFAC follows deletions and moves of factors.
    TableDef factores = tablaDef(
        "VALFACTOR",
        {columna("VL_CODIGO", FieldType::Integer, 0, true), columna("VF_ORDEN", FieldType::Integer, 0, true),
         columna("VF_CODIGO", FieldType::String, 6, true), columna("VF_NOMBRE", FieldType::String, 40, true),
         columna("VF_DESCRIP", FieldType::Memo), columna("VF_INGLES", FieldType::String, 40),
         columna("VF_DES_ING", FieldType::Memo), columna("VF_TEXTO", FieldType::String, 40),
         columna("VF_NUMERO", FieldType::Float),
         calculada("VF_MAX_PTS", FieldType::Float,
                   QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM VALSUBFAC S WHERE S.VL_CODIGO = "
                                  "VALFACTOR.VL_CODIGO AND S.VF_ORDEN = VALFACTOR.VF_ORDEN)")
                       .arg(maxSub))},
        {QStringLiteral("VL_CODIGO"), QStringLiteral("VF_ORDEN")});
    factores.orderBy = QStringLiteral("VL_CODIGO, VF_ORDEN");
    catalog.add(std::move(factores));
    // VF_ORDEN links a subfactor to its factor but is outside the key, so several subfactors can
    // share it.
    TableDef subfactores = tablaDef(
        "VALSUBFAC",
        {columna("VL_CODIGO", FieldType::Integer, 0, true), columna("VS_ORDEN", FieldType::Integer, 0, true),
         columna("VS_CODIGO", FieldType::String, 6, true), columna("VS_NOMBRE", FieldType::String, 40, true),
         columna("VF_ORDEN", FieldType::Integer, 0, true), columna("VS_DESCRIP", FieldType::Memo),
         columna("VS_INGLES", FieldType::String, 40), columna("VS_DES_ING", FieldType::Memo),
         columna("VS_TEXTO", FieldType::String, 40), columna("VS_NUMERO", FieldType::Float),
         calculada("VS_MAX_PTS", FieldType::Float, valPuntosSubfactor("MAX", "VALSUBFAC"))},
        {QStringLiteral("VL_CODIGO"), QStringLiteral("VS_ORDEN")});
    subfactores.orderBy = QStringLiteral("VL_CODIGO, VS_ORDEN");
    catalog.add(std::move(subfactores));
    // VS_ORDEN is the middle part of the key, so renumbering subfactors changes keys in this
    // table.
    TableDef niveles = tablaDef(
        "VALNIVEL",
        {columna("VL_CODIGO", FieldType::Integer, 0, true), columna("VS_ORDEN", FieldType::Integer, 0, true),
         columna("VN_ORDEN", FieldType::Integer, 0, true), columna("VN_CODIGO", FieldType::String, 6, true),
         columna("VN_NOMBRE", FieldType::String, 40, true), columna("VN_DESCRIP", FieldType::Memo),
         columna("VN_INGLES", FieldType::String, 40), columna("VN_DES_ING", FieldType::Memo),
         columna("VN_TEXTO", FieldType::String, 40), columna("VN_NUMERO", FieldType::Float),
         columna("VN_PUNTOS", FieldType::Float, 0, true), columna("VN_COLOR", FieldType::Integer, 0, true)},
        {QStringLiteral("VL_CODIGO"), QStringLiteral("VS_ORDEN"), QStringLiteral("VN_ORDEN")});
    niveles.orderBy = QStringLiteral("VL_CODIGO, VS_ORDEN, VN_ORDEN");
    catalog.add(std::move(niveles));
    // VP_PUNTOS and VP_NUM_FIN are stored, not computed by the read: graba refreshes them and
    // copia carries them over.
    TableDef valuaciones = tablaDef(
        "VALUACION",
        {columna("VP_FOLIO", FieldType::Integer, 0, true), columna("VL_CODIGO", FieldType::Integer, 0, true),
         columna("PU_CODIGO", FieldType::String, 6, true), columna("US_CODIGO", FieldType::Integer),
         columna("VP_FECHA", FieldType::Date, 0, true), columna("VP_FEC_INI", FieldType::Date),
         columna("VP_FEC_FIN", FieldType::Date), columna("VP_STATUS", FieldType::SmallInt, 0, true),
         columna("VP_PUNTOS", FieldType::Float), columna("VP_NUM_FIN", FieldType::Integer),
         columna("VP_GRADO", FieldType::Integer), columna("VP_PT_CODE", FieldType::String, 6),
         columna("VP_PT_NOM", FieldType::String, 40), columna("VP_PT_GRAD", FieldType::Integer),
         columna("VP_COMENTA", FieldType::Memo)},
        {QStringLiteral("VP_FOLIO")});
    valuaciones.orderBy = QStringLiteral("VP_FOLIO");
    catalog.add(std::move(valuaciones));
    // VT_ORDEN holds the VS_ORDEN of the subfactor that the row answers, as agrega fills it.
    TableDef puntos = tablaDef(
        "VALPUNTOS",
        {columna("VP_FOLIO", FieldType::Integer, 0, true), columna("VT_ORDEN", FieldType::Integer, 0, true),
         columna("VT_CUAL", FieldType::Integer, 0, true), columna("VT_PUNTOS", FieldType::Float, 0, true),
         columna("VT_COMENTA", FieldType::Memo)},
        {QStringLiteral("VP_FOLIO"), QStringLiteral("VT_ORDEN")});
    puntos.orderBy = QStringLiteral("VP_FOLIO, VT_ORDEN");
    catalog.add(std::move(puntos));
}

void catalogosValuacionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Ownership is shared because the operations and the three list saves below go on using the
    // handlers after this function returns.
    const auto handlers = std::make_shared<ValuacionHandlers>(servidor);
    using H = ValuacionHandlers;
    agregaOperacionesCatalogos<H>(tabla, handlers,
                                  {
                                      {"GetValPlantilla", &H::getPlantillas},
                                      {"GetValFactores", &H::getFactores},
                                      {"GetValSubFactores", &H::getSubfactores},
                                      {"GetValNiveles", &H::getNiveles},
                                      {"GrabaCamposVal", &H::grabaCampos},
                                      {"GetValuaciones", &H::getValuaciones},
                                      {"GetValPuntos", &H::getPuntos},
                                      {"AgregaValuacion", &H::agrega},
                                      {"GrabaValuacion", &H::graba},
                                      {"CopiaValuacion", &H::copia},
                                  });
    // Registers the lists with the catalogue save as well. The path is that of GrabaCamposVal, but
    // the answer is a reconcile packet and the folio is dropped.
    for (const int numero : {kValCatalogoFactores, kValCatalogoSubfactores, kValCatalogoNiveles}) {
        servidor.registraGrabado(numero, [handlers, numero](OperationCall &call, JsonWriter &out,
                                                            const DescriptorCatalogo &,
                                                            const PacketContent &delta) {
            int folio = 0;
            DeltaRequest::writeReconcile(out, handlers->grabaCamposDe(call, numero, delta, folio));
        });
    }
    // A move within a template in design; the subfactors follow their factor's number, the
    // levels their subfactor's.
    const struct
    {
        // The moved catalogue, then the dependent table and the column in it that refers to the
        // moved number. Empty names mean that no rows follow the move.
        int numero;
        const char *tabla;
        const char *campo;
    } movimientos[] = {{kValCatalogoFactores, "VALSUBFAC", "VF_ORDEN"},
                       {kValCatalogoSubfactores, "VALNIVEL", "VS_ORDEN"},
                       {kValCatalogoNiveles, "", ""}};
    for (const auto &m : movimientos) {
        // The pointers are copied out of the local array, which is gone when the handler runs; the
        // strings are literals and stay valid.
        const char *tablaDependiente = m.tabla;
        const char *campo = m.campo;
        servidor.registraMovimiento(m.numero, [tablaDependiente,
                                               campo](OperationCall &, const QSqlDatabase &db, int actual,
                                                      int nuevo, const QString &codigo, const QString &) {
            // codigo brings the template number as text.
            const int plantilla = codigo.toInt();
            valRequiereStatus(db, {plantilla}, 0, QStringLiteral("Cambiar Orden"));
            // Moving a level needs the status check but leaves no dependent rows to renumber.
            if (*tablaDependiente == '\0') {
                return;
            }
            const QString t = QLatin1String(tablaDependiente);
            const QString c = QLatin1String(campo);
            // Carries the move into the dependent rows, with the sign reversed as in
            // valCierraHueco. Moving 2 to 4 turns 2 into -4, 3 into -2, 4 into -3 and 5 into -5.
            // Moving 4 to 2 turns 4 into -2, 2 into -3 and 3 into -4. The CASE compares old
            // numbers throughout, so one statement shifts the whole range. The bound list repeats
            // actual and nuevo in the order of the ? marks.
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE %1 SET %2 = -(CASE WHEN %2 = ? THEN ? WHEN ? < ? AND %2 > ? AND %2 <= ? "
                        "THEN %2 - 1 WHEN ? < ? AND %2 >= ? AND %2 < ? THEN %2 + 1 ELSE %2 END) WHERE "
                        "VL_CODIGO = ?")
                        .arg(t, c),
                    {actual, nuevo, actual, nuevo, actual, nuevo, nuevo, actual, nuevo, actual, plantilla});
            // The statement above reversed the sign of the template's rows whether they moved or
            // not, and this one restores it.
            sqlExec(db, QStringLiteral("UPDATE %1 SET %2 = -%2 WHERE VL_CODIGO = ? AND %2 < 0").arg(t, c),
                    {plantilla});
        });
    }
    // A template's number is given by the server; a template goes back to design only while it
    // has no valuations.
    servidor.registraGrabado(kValCatalogoPlantillas, [&servidor](OperationCall &call, JsonWriter &out,
                                                                 const DescriptorCatalogo &,
                                                                 const PacketContent &original) {
        // A copy, because the packet received is const and new numbers are written into it.
        PacketContent delta = original;
        const QSqlDatabase db = servidor.db(call);
        const int fStatus = campoDelPaquete(delta, "VL_STATUS");
        const int fCodigo = campoDelPaquete(delta, "VL_CODIGO");
        SqlTransaction transaction(db);
        if (fCodigo >= 0) {
            // Read once for the delta and counted up in memory, as the folios are in agrega.
            int siguiente =
                sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(VL_CODIGO), 0) FROM VALPLANT")).toInt();
            for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
                // A new row keeps a positive number that it brings; one with no number, 0 or a
                // negative one gets the next. With 7 as the highest, rows with -1 and 0 become 8
                // and 9.
                if (delta.status[s] == DeltaStatus::Inserted &&
                    enteroDelPaquete(delta, fCodigo, s).value_or(0) <= 0) {
                    delta.rows.setInt32(fCodigo, s, ++siguiente);
                }
            }
        }
        const auto rechazo = [&](ColumnStore::Slot s) {
            // Inserted and deleted rows pass, as do rows whose final status is not 0. The final
            // value is used, so a row that changes something else while its status stays 0 is
            // tested too.
            if (delta.status[s] != DeltaStatus::Modified || fStatus < 0 || fCodigo < 0 ||
                valorFinalDelPaquete(delta, fStatus, s).toInt() != 0) {
                return QString();
            }
            // One valuation of the template is enough to refuse the row, whatever the status of
            // that valuation.
            const int codigo = valorFinalDelPaquete(delta, fCodigo, s).toInt();
            return sqlScalar(db, QStringLiteral("SELECT 1 FROM VALUACION WHERE VL_CODIGO = ?"), {codigo})
                           .isValid()
                       ? QStringLiteral("No se puede poner en diseño, porque ya existen valuaciones hechas ")
                       : QString();
        };
        // Numbering, check and save share the transaction, and the answer is written after the
        // commit, so it reports rows that are already stored.
        const DeltaResult result = DeltaRequest::applyExcept(delta, rechazo, [&](const PacketContent &d) {
            return servidor.apply(call, QStringLiteral("VALPLANT"), d, true);
        });
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    });
}

} // namespace cardo
