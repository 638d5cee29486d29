/*
 * Describes the tables TURNO, HORARIO and FESTIVO to the table catalogue and registers their reads
 * and the save of the holidays. The operations name the tables and columns that
 * catalogosTurnosTablas defines, so the two functions have to agree. A read checks the
 * consultation right and then hands the table name to CatalogosServidor::read. The holidays add
 * one choice to that path: the shift code decides which rights entry is asked for, on reading and
 * on saving. The handlers keep no state between calls and hold servidor by reference, so it must
 * outlive the operation table.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

namespace cardo {

// The shifts, the daily schedules and the holidays of the module "catalogos". GetTurnos and
// GetHorarios read their whole catalogue; GetFestTurno reads the holidays of one shift, or the
// general ones under the shift code "!!!", that hold in a validity year (those of year 0 hold in
// every year). A shift's holiday flag TU_FESTIVO is read from its holiday rows and never stored,
// so saves and deletions of holidays can never leave it stale. The general holidays are read and
// written with their own rights entry besides that of the holidays by shift.

static const char *const kTurnoGeneral = "!!!";
// Has to stay equal to TurnosHandlers::kDerechoFestivosGenerales, which is defined apart from this
// one with the same value.
static constexpr int kDerechoFestivosGenerales = 149;

// The match is exact: "!!!" gives 149, while a code such as "A01" gives the entry of the FestTurno
// descriptor.
static int turnosDerechoFestivos(const QString &turno)
{
    return turno == QLatin1String(kTurnoGeneral) ? kDerechoFestivosGenerales
                                                 : descriptorCatalogo(Cds::FestTurno).derecho;
}

void catalogosTurnosTablas(TableCatalog &catalog)
{
    // The columns are gathered in a vector first because the numbered ones come from loops; the
    // order of the push_back calls is the column order of the table.
    std::vector<TableColumn> turno = {
        columna("TU_CODIGO", FieldType::String, 6, true),
        columna("TU_DESCRIP", FieldType::String, 30, true),
        columna("TU_INGLES", FieldType::String, 30),
        columna("TU_NUMERO", FieldType::Float),
        columna("TU_TEXTO", FieldType::String, 30),
        columna("TU_ACTIVO", FieldType::String, 1, true),
        columna("TU_NIVEL0", FieldType::String, 6),
        columna("TU_DIAS", FieldType::Integer, 0, true),
        columna("TU_JORNADA", FieldType::Float, 0, true),
        columna("TU_DOBLES", FieldType::Float, 0, true),
        columna("TU_DOMINGO", FieldType::Float, 0, true),
        columna("TU_HORARIO", FieldType::SmallInt, 0, true),
        columna("TU_TIP_JOR", FieldType::SmallInt, 0, true),
    };
    // Gives TU_TIP_1 to TU_TIP_7, which are required. A loop of its own keeps the seven together,
    // ahead of the TU_HOR_ columns.
    for (int dia = 1; dia <= 7; ++dia) {
        turno.push_back(columna(QStringLiteral("TU_TIP_%1").arg(dia), FieldType::SmallInt, 0, true));
    }
    // TU_HOR_1 to TU_HOR_7 are optional and six characters long, the size of HO_CODIGO in HORARIO.
    for (int dia = 1; dia <= 7; ++dia) {
        turno.push_back(columna(QStringLiteral("TU_HOR_%1").arg(dia), FieldType::String, 6));
    }
    turno.push_back(columna("TU_VACA_HA", FieldType::Float, 0, true));
    turno.push_back(columna("TU_VACA_SA", FieldType::Float, 0, true));
    turno.push_back(columna("TU_VACA_DE", FieldType::Float, 0, true));
    // Read from the holiday rows and never written; not read-only for the client, which shows
    // the flag of a shift whose first holiday it just saved before it fetches the shifts again.
    turno.push_back(
        columna("TU_FESTIVO", FieldType::String, 1, false,
                QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM FESTIVO WHERE FESTIVO.TU_CODIGO = "
                               "TURNO.TU_CODIGO) THEN 'S' ELSE 'N' END")));
    turno.push_back(columna("TU_RIT_PAT", FieldType::Memo));
    turno.push_back(columna("TU_RIT_INI", FieldType::Date));
    turno.push_back(columna("TU_SUB_CTA", FieldType::String, 30));
    turno.push_back(columna("TU_SAT_JOR", FieldType::String, 6));
    turno.push_back(columna("TU_TIP_JT", FieldType::SmallInt, 0, true));
    turno.push_back(columna("TU_DIAS_BA", FieldType::Float));
    turno.push_back(columna("TU_HOR_FES", FieldType::String, 6));

    // The vector is moved from here, so further columns have to be added before this call.
    catalog.add(tablaDef("TURNO", std::move(turno), {QStringLiteral("TU_CODIGO")}));
    // HO_INTIME, HO_OUTTIME and HO_LASTOUT are required, whereas HO_OUT_EAT, HO_IN_EAT, HO_OUT_BRK
    // and HO_IN_BRK may be left out.
    catalog.add(tablaDef("HORARIO",
                         {
                             columna("HO_CODIGO", FieldType::String, 6, true),
                             columna("HO_DESCRIP", FieldType::String, 30, true),
                             columna("HO_INGLES", FieldType::String, 30),
                             columna("HO_NUMERO", FieldType::Float),
                             columna("HO_TEXTO", FieldType::String, 30),
                             columna("HO_TIPO", FieldType::SmallInt, 0, true),
                             columna("HO_ACTIVO", FieldType::String, 1, true),
                             columna("HO_INTIME", FieldType::String, 4, true),
                             columna("HO_IN_TEMP", FieldType::Integer, 0, true),
                             columna("HO_IN_TARD", FieldType::Integer, 0, true),
                             columna("HO_PARES", FieldType::String, 1, true),
                             columna("HO_OUTTIME", FieldType::String, 4, true),
                             columna("HO_OU_TEMP", FieldType::Integer, 0, true),
                             columna("HO_OU_TARD", FieldType::Integer, 0, true),
                             columna("HO_LASTOUT", FieldType::String, 4, true),
                             columna("HO_JORNADA", FieldType::Float, 0, true),
                             columna("HO_DOBLES", FieldType::Float, 0, true),
                             columna("HO_EXT_FIJ", FieldType::Float, 0, true),
                             columna("HO_COMER", FieldType::Integer, 0, true),
                             columna("HO_MIN_EAT", FieldType::Integer, 0, true),
                             columna("HO_CHK_EAT", FieldType::String, 1, true),
                             columna("HO_IGN_EAT", FieldType::String, 1, true),
                             columna("HO_ADD_EAT", FieldType::String, 1, true),
                             columna("HO_OUT_EAT", FieldType::String, 4),
                             columna("HO_IN_EAT", FieldType::String, 4),
                             columna("HO_OUT_BRK", FieldType::String, 4),
                             columna("HO_IN_BRK", FieldType::String, 4),
                             columna("HO_EXT_COM", FieldType::Integer, 0, true),
                             columna("HO_EXT_MIN", FieldType::Integer, 0, true),
                             columna("HO_TIP_JT", FieldType::Float, 0, true),
                             columna("HO_NIVEL0", FieldType::String, 255),
                         },
                         {QStringLiteral("HO_CODIGO")}));
    // The year is part of the key, so one shift may hold the same day twice: day 25 of month 12
    // with FE_YEAR 0 and again with FE_YEAR 2030 are two rows.
    catalog.add(tablaDef("FESTIVO",
                         {
                             columna("TU_CODIGO", FieldType::String, 6, true),
                             columna("FE_MES", FieldType::SmallInt, 0, true),
                             columna("FE_DIA", FieldType::SmallInt, 0, true),
                             columna("FE_YEAR", FieldType::SmallInt, 0, true),
                             columna("FE_TIPO", FieldType::SmallInt, 0, true),
                             columna("FE_CAMBIO", FieldType::Date),
                             columna("FE_DESCRIP", FieldType::String, 30),
                         },
                         {QStringLiteral("TU_CODIGO"), QStringLiteral("FE_MES"), QStringLiteral("FE_DIA"),
                          QStringLiteral("FE_YEAR")}));
}

void catalogosTurnosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Builds the handler that reads a whole catalogue. The inner lambda takes cds by value because
    // it runs after this function has returned, when the parameter is gone.
    const auto lectura = [&servidor](Cds cds) {
        return [&servidor, cds](OperationCall &call, JsonWriter &out) {
            const DescriptorCatalogo &d = descriptorCatalogo(cds);
            // The right is checked before the read, so a refused call writes no rows to out.
            servidor.requireBits(call, d.derecho, DerechoConsulta);
            servidor.read(call, out, QString::fromLatin1(d.tabla));
        };
    };
    agregaOperacionCatalogos(tabla, "GetTurnos", lectura(Cds::Turnos));
    agregaOperacionCatalogos(tabla, "GetHorarios", lectura(Cds::Horarios));
    agregaOperacionCatalogos(tabla, "GetFestTurno", [&servidor](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        const QString turno = r.text(QLatin1String("sTurnoFestivo"));
        const int vigencia = r.integer(QLatin1String("iVigencia"));
        // The shift is read before the right is checked because it picks the entry: "!!!" asks for
        // the general holidays, another code for the holidays by shift.
        servidor.requireBits(call, turnosDerechoFestivos(turno), DerechoConsulta);
        // With shift "A01" and year 2030 the read keeps the rows of A01 whose FE_YEAR is 0 or
        // 2030; a year of 0 leaves just those of year 0.
        TableRead read;
        read.equals.emplace_back(QStringLiteral("TU_CODIGO"), turno);
        // The year is the server's own text: it was read as an integer.
        read.filter = QStringLiteral("FE_YEAR = 0 OR FE_YEAR = %1").arg(vigencia);
        servidor.read(call, out, QStringLiteral("FESTIVO"), read);
    });
    // A change of the general holidays needs their own entry too.
    servidor.registraGrabado(
        descriptorCatalogo(Cds::FestTurno).numero,
        [&servidor](OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                    const PacketContent &delta) {
            // A negative index means that the delta has no TU_CODIGO column; the loop then does
            // not run and general stays false.
            const int turno = campoDelPaquete(delta, "TU_CODIGO");
            bool general = false;
            // Looks through the slots whatever their status, so one row under "!!!" is enough to
            // make the whole delta count as general.
            for (ColumnStore::Slot slot = 0; turno >= 0 && slot < delta.rows.slotCount(); ++slot) {
                // Null cells and a column not stored as text are passed over before their bytes
                // are read.
                if (!delta.rows.isNull(turno, slot) && delta.rows.kind(turno) == StorageKind::Text) {
                    general = general || delta.rows.bytesAt(turno, slot) == kTurnoGeneral;
                }
            }
            if (general) {
                // The whole delta is passed, not the general rows alone. If it deletes a row of
                // A01 and inserts one under "!!!", the general entry is checked against the needs
                // of the complete change.
                servidor.requireBits(call, kDerechoFestivosGenerales, DataSetOperations::bitsNeeded(delta));
            }
            // The right has to be checked before apply, which writes the rows; its result then
            // goes back as the reconcile answer.
            DeltaRequest::writeReconcile(out,
                                         servidor.apply(call, QString::fromLatin1(catalogo.tabla), delta));
        });
}

} // namespace cardo
