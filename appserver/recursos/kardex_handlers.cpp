/*
 * Serves the requests that read and write the movement history (KARDEX), its fixed perceptions
 * (KAR_FIJA) and the employee record (EMPLEADO), and keeps the record in step with the history.
 * The history is the source: karPliega folds an employee's rows in date order into the values in
 * force, and sincronizaEmpleado writes that result over the record. A save checks rights first,
 * then, inside one transaction, applies the delta, writes the movements and fixed perceptions that
 * follow from it, folds again and commits. That order matters, because movements are copied from
 * the saved record and perceptions are computed from the saved salary. A refused row ends the save
 * before the commit, and the answer then lists the other changes of the request as refused too.
 */
#include "appserver/recursos/kardex_handlers.h"

#include "appserver/sistema/biometricos_handlers.h"
#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace cardo {

namespace {

// One column of the employee record: its name, its kind (T text, F flag "S"/"N", S small integer,
// I integer, D date, A amount), its size for texts and whether it is required.
struct KarColumnaEmpleado
{
    // The column name is also the key under which karPliega returns a value, so a column that the
    // fold produces has to exist here and in EMPLEADO under the same spelling.
    const char *nombre;
    char tipo;
    // Counts only for the kinds T and F; empleadoDef passes 0 for the other kinds whatever stands
    // here.
    int tamano;
    bool requerida;
};

// The order here is the column order of the definition that empleadoDef builds, with PRETTYNAME
// slipped in after CB_NOMBRES. The levels run to CB_NIVEL12 here, while a movement carries
// CB_NIVEL1 to CB_NIVEL9, so the last three change only through a save of the record and the fold
// never touches them.
const KarColumnaEmpleado kKarColumnasEmpleado[] = {
    {"CB_CODIGO", 'I', 0, true},    {"CB_APE_PAT", 'T', 30, true},   {"CB_APE_MAT", 'T', 30, false},
    {"CB_NOMBRES", 'T', 30, true},  {"CB_ACTIVO", 'T', 1, true},     {"CB_FEC_ING", 'D', 0, false},
    {"CB_FEC_ANT", 'D', 0, false},  {"CB_FEC_BAJ", 'D', 0, false},   {"CB_RECONTR", 'T', 1, true},
    {"CB_FEC_NAC", 'D', 0, false},  {"CB_SEXO", 'T', 1, false},      {"CB_RFC", 'T', 30, false},
    {"CB_CURP", 'T', 30, false},    {"CB_SEGSOC", 'T', 30, false},   {"CB_NIVEL0", 'T', 6, false},
    {"CB_NOMINA", 'S', 0, true},    {"CB_PATRON", 'T', 6, false},    {"CB_SALARIO", 'A', 0, false},
    {"CB_BAN_ELE", 'T', 30, false}, {"CB_CTA_VAL", 'T', 30, false},  {"CB_CTA_GAS", 'T', 30, false},
    {"CB_FONACOT", 'T', 30, false}, {"CB_PUESTO", 'T', 6, false},    {"CB_TURNO", 'T', 6, false},
    {"CB_CLASIFI", 'T', 6, false},  {"CB_CONTRAT", 'T', 6, false},   {"CB_EDO_CIV", 'T', 1, false},
    {"CB_ENT_NAC", 'T', 6, false},  {"CB_LUG_NAC", 'T', 30, false},  {"CB_NACION", 'T', 30, false},
    {"CB_LA_MAT", 'T', 30, false},  {"CB_VIVECON", 'T', 6, false},   {"CB_VIVEEN", 'T', 6, false},
    {"CB_MED_TRA", 'T', 6, false},  {"CB_TSANGRE", 'T', 6, false},   {"CB_ALERGIA", 'T', 255, false},
    {"CB_DISCAPA", 'F', 1, false},  {"CB_TDISCAP", 'I', 0, false},   {"CB_INDIGE", 'F', 1, false},
    {"CB_PASAPOR", 'F', 1, false},  {"CB_TEL", 'T', 30, false},      {"CB_TE_INST", 'T', 30, false},
    {"CB_E_MAIL", 'T', 255, false}, {"CB_E_INSTI", 'T', 255, false}, {"CB_CO_INST", 'T', 30, false},
    {"CB_OF_INST", 'T', 30, false}, {"CB_EX_INST", 'T', 10, false},  {"CB_CREDENC", 'T', 1, false},
    {"CB_REGIMEN", 'I', 0, false},  {"CB_CALLE", 'T', 50, false},    {"CB_NUM_EXT", 'T', 10, false},
    {"CB_NUM_INT", 'T', 10, false}, {"CB_COLONIA", 'T', 30, false},  {"CB_COD_COL", 'T', 6, false},
    {"CB_CODPOST", 'T', 8, false},  {"CB_CIUDAD", 'T', 30, false},   {"CB_ESTADO", 'T', 6, false},
    {"CB_MUNICIP", 'T', 6, false},  {"CB_ZONA", 'T', 8, false},      {"CB_FEC_RES", 'D', 0, false},
    {"CB_ESTUDIO", 'T', 6, false},  {"CB_ESCUELA", 'T', 40, false},  {"CB_TESCUEL", 'I', 0, false},
    {"CB_CARRERA", 'T', 40, false}, {"CB_TITULO", 'I', 0, false},    {"CB_YTITULO", 'I', 0, false},
    {"CB_EST_HOY", 'F', 1, false},  {"CB_EST_HOR", 'T', 40, false},  {"CB_HABLA", 'F', 1, false},
    {"CB_IDIOMA", 'T', 60, false},  {"CB_MAQUINA", 'T', 60, false},  {"CB_EXPERIE", 'T', 60, false},
    {"CB_EMPLEO", 'F', 1, false},   {"CB_EVALUA", 'A', 0, false},    {"CB_LAST_EV", 'D', 0, false},
    {"CB_NEXT_EV", 'D', 0, false},  {"CB_FEC_CON", 'D', 0, false},   {"CB_FEC_COV", 'D', 0, false},
    {"CB_PLAZA", 'I', 0, false},    {"CB_NIVEL1", 'T', 6, false},    {"CB_NIVEL2", 'T', 6, false},
    {"CB_NIVEL3", 'T', 6, false},   {"CB_NIVEL4", 'T', 6, false},    {"CB_NIVEL5", 'T', 6, false},
    {"CB_NIVEL6", 'T', 6, false},   {"CB_NIVEL7", 'T', 6, false},    {"CB_NIVEL8", 'T', 6, false},
    {"CB_NIVEL9", 'T', 6, false},   {"CB_NIVEL10", 'T', 6, false},   {"CB_NIVEL11", 'T', 6, false},
    {"CB_NIVEL12", 'T', 6, false},  {"CB_CHECA", 'F', 1, false},     {"CB_CANDIDA", 'I', 0, false},
    {"CB_AUTOSAL", 'F', 1, false},  {"CB_RANGO_S", 'A', 0, false},   {"CB_PER_VAR", 'A', 0, false},
    {"CB_TOT_GRA", 'A', 0, false},  {"CB_PRE_INT", 'A', 0, false},   {"CB_FAC_INT", 'A', 0, false},
    {"CB_SAL_INT", 'A', 0, false},  {"CB_FEC_INT", 'D', 0, false},   {"CB_NETO", 'A', 0, false},
    {"CB_TABLASS", 'T', 6, false},  {"CB_ZONA_GE", 'T', 3, false},   {"CB_FEC_SAL", 'D', 0, false},
    {"CB_CLINICA", 'T', 3, false},  {"CB_TIP_REV", 'T', 6, false},   {"CB_FEC_BSS", 'D', 0, false},
    {"CB_MOT_BAJ", 'T', 6, false},  {"CB_NOMYEAR", 'I', 0, false},   {"CB_NOMTIPO", 'I', 0, false},
    {"CB_NOMNUME", 'I', 0, false},  {"CB_BANCO", 'T', 6, false},     {"CB_SUB_CTA", 'T', 30, false},
    {"CB_INFCRED", 'T', 30, false}, {"CB_INFTIPO", 'I', 0, false},   {"CB_INFTASA", 'A', 0, false},
    {"CB_INF_INI", 'D', 0, false},  {"CB_INF_ANT", 'D', 0, false},   {"CB_INF_OLD", 'A', 0, false},
    {"CB_INFMANT", 'F', 1, false},  {"CB_INFDISM", 'F', 1, false},   {"CB_INFACT", 'F', 1, false},
    {"CB_DER_GOZ", 'A', 0, false},  {"CB_DER_PAG", 'A', 0, false},   {"CB_DER_PV", 'A', 0, false},
    {"CB_DER_FEC", 'D', 0, false},  {"CB_FEC_VAC", 'D', 0, false},   {"CB_TOT_GOZ", 'A', 0, false},
    {"CB_TOT_PAG", 'A', 0, false},  {"CB_TOT_PV", 'A', 0, false},    {"CB_PEN_GOZ", 'A', 0, false},
    {"CB_PEN_PAG", 'A', 0, false},  {"CB_PEN_PV", 'A', 0, false},    {"CB_PRO_GOZ", 'A', 0, false},
    {"CB_PRO_PAG", 'A', 0, false},  {"CB_PRO_PV", 'A', 0, false},    {"CB_SUB_GOZ", 'A', 0, false},
    {"CB_SUB_PAG", 'A', 0, false},  {"CB_SUB_PV", 'A', 0, false},    {"CB_V_GOZO", 'A', 0, false},
    {"CB_V_PAGO", 'A', 0, false},   {"CB_V_PRIMA", 'A', 0, false},   {"CB_ID_BIO", 'I', 0, false},
    {"CB_GP_COD", 'T', 6, false},   {"CB_GAFETE", 'T', 20, false},   {"CB_ID_NUM", 'T', 30, false},
    {"CB_BRG_ACT", 'F', 1, false},  {"CB_BRG_TIP", 'I', 0, false},   {"CB_BRG_ROL", 'I', 0, false},
    {"CB_BRG_JEF", 'F', 1, false},  {"CB_BRG_CON", 'F', 1, false},   {"CB_BRG_PRA", 'F', 1, false},
    {"CB_BRG_NOP", 'T', 10, false}, {"CB_G_TEX_1", 'T', 30, false},  {"CB_G_TEX_2", 'T', 30, false},
    {"CB_G_TEX_3", 'T', 30, false}, {"CB_G_TEX_4", 'T', 30, false},  {"CB_G_TEX_5", 'T', 30, false},
    {"CB_G_TEX_6", 'T', 30, false}, {"CB_G_TEX_7", 'T', 30, false},  {"CB_G_TEX_8", 'T', 30, false},
    {"CB_G_TEX_9", 'T', 30, false}, {"CB_G_TEX10", 'T', 30, false},  {"CB_G_TEX11", 'T', 30, false},
    {"CB_G_TEX12", 'T', 30, false}, {"CB_G_TEX13", 'T', 30, false},  {"CB_G_TEX14", 'T', 30, false},
    {"CB_G_TEX15", 'T', 30, false}, {"CB_G_TEX16", 'T', 30, false},  {"CB_G_TEX17", 'T', 30, false},
    {"CB_G_TEX18", 'T', 30, false}, {"CB_G_TEX19", 'T', 30, false},  {"CB_G_TEX20", 'T', 30, false},
    {"CB_G_TEX21", 'T', 30, false}, {"CB_G_TEX22", 'T', 30, false},  {"CB_G_TEX23", 'T', 30, false},
    {"CB_G_TEX24", 'T', 30, false}, {"CB_G_NUM_1", 'A', 0, false},   {"CB_G_NUM_2", 'A', 0, false},
    {"CB_G_NUM_3", 'A', 0, false},  {"CB_G_NUM_4", 'A', 0, false},   {"CB_G_NUM_5", 'A', 0, false},
    {"CB_G_NUM_6", 'A', 0, false},  {"CB_G_NUM_7", 'A', 0, false},   {"CB_G_NUM_8", 'A', 0, false},
    {"CB_G_NUM_9", 'A', 0, false},  {"CB_G_NUM10", 'A', 0, false},   {"CB_G_NUM11", 'A', 0, false},
    {"CB_G_NUM12", 'A', 0, false},  {"CB_G_NUM13", 'A', 0, false},   {"CB_G_NUM14", 'A', 0, false},
    {"CB_G_NUM15", 'A', 0, false},  {"CB_G_NUM16", 'A', 0, false},   {"CB_G_NUM17", 'A', 0, false},
    {"CB_G_NUM18", 'A', 0, false},  {"CB_G_LOG_1", 'F', 1, false},   {"CB_G_LOG_2", 'F', 1, false},
    {"CB_G_LOG_3", 'F', 1, false},  {"CB_G_LOG_4", 'F', 1, false},   {"CB_G_LOG_5", 'F', 1, false},
    {"CB_G_LOG_6", 'F', 1, false},  {"CB_G_LOG_7", 'F', 1, false},   {"CB_G_LOG_8", 'F', 1, false},
    {"CB_G_FEC_1", 'D', 0, false},  {"CB_G_FEC_2", 'D', 0, false},   {"CB_G_FEC_3", 'D', 0, false},
    {"CB_G_FEC_4", 'D', 0, false},  {"CB_G_FEC_5", 'D', 0, false},   {"CB_G_FEC_6", 'D', 0, false},
    {"CB_G_FEC_7", 'D', 0, false},  {"CB_G_FEC_8", 'D', 0, false},   {"CB_G_TAB_1", 'T', 6, false},
    {"CB_G_TAB_2", 'T', 6, false},  {"CB_G_TAB_3", 'T', 6, false},   {"CB_G_TAB_4", 'T', 6, false},
    {"CB_G_TAB_5", 'T', 6, false},  {"CB_G_TAB_6", 'T', 6, false},   {"CB_G_TAB_7", 'T', 6, false},
    {"CB_G_TAB_8", 'T', 6, false},  {"CB_G_TAB_9", 'T', 6, false},   {"CB_G_TAB10", 'T', 6, false},
    {"CB_G_TAB11", 'T', 6, false},  {"CB_G_TAB12", 'T', 6, false},   {"CB_G_TAB13", 'T', 6, false},
    {"CB_G_TAB14", 'T', 6, false},
};

// The kinds of movement, each with the fields of the record that it carries. ALTA and MULTIP carry
// all of them; a field that two kinds carry (the classification, the benefits table) follows the
// latest row of either.
struct KarGrupo
{
    // Compared with the trimmed CB_TIPO of a row, so it is written without padding.
    const char *tipo;
    // Each name must also stand in kKarColumnasLeidas: karPliega finds the value by the name's
    // position in the columns it selected, and a name that is not there has no position.
    std::initializer_list<const char *> campos;
};

// Read in both directions: karPliega goes from a movement type to the fields it sets,
// tipoDeCambios from changed fields to the type to record. A field added to a group therefore
// changes what the fold overwrites in the record and also which movement a save of the record
// creates.
const KarGrupo kKarGrupos[] = {
    {"CAMBIO", {"CB_SALARIO", "CB_PER_VAR", "CB_ZONA_GE", "CB_TABLASS", "CB_CLASIFI", "CB_FAC_INT"}},
    {"PUESTO", {"CB_PUESTO", "CB_CLASIFI", "CB_AUTOSAL", "CB_RANGO_S"}},
    {"TURNO", {"CB_TURNO"}},
    {"AREA",
     {"CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5", "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8",
      "CB_NIVEL9"}},
    {"RENOVA", {"CB_CONTRAT", "CB_FEC_CON"}},
    {"PRESTA", {"CB_TABLASS"}},
    {"PLAZA", {"CB_PLAZA", "CB_PATRON"}},
    {"TIPNOM", {"CB_NOMINA"}},
};

const QLatin1String kKarAlta("ALTA");
const QLatin1String kKarBaja("BAJA");
const QLatin1String kKarCambio("CAMBIO");
const QLatin1String kKarMultiple("MULTIP");
const QLatin1String kKarPlaza("PLAZA");

// What a PLAZA movement carries besides the plaza, where it has them: the plaza's hiring data.
const char *const kKarDatosDePlaza[] = {
    "CB_PUESTO", "CB_CLASIFI", "CB_TURNO",  "CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3",
    "CB_NIVEL4", "CB_NIVEL5",  "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9",
};

// True for the types whose row is a full picture of the employee, so that the fold takes the
// fields of the whole group table from it instead of those of a single group.
bool karCargaTodo(const QString &tipo)
{
    return tipo == kKarAlta || tipo == kKarMultiple;
}

// The kardex rows of a salary carry fixed perceptions.
bool karLlevaFijas(const QString &tipo)
{
    // The same three types are spelled out in the SQL of sincronizaEmpleado and escribeMovimiento,
    // so a new salary type has to be added there as well.
    return tipo == kKarAlta || tipo == kKarCambio || tipo == kKarMultiple;
}

// The flag kind F has no case of its own and falls to the default with T: a flag is stored as the
// one-character text "S" or "N", not as a boolean.
FieldType karTipoCampo(char tipo)
{
    switch (tipo) {
    case 'I':
        return FieldType::Integer;
    case 'S':
        return FieldType::SmallInt;
    case 'D':
        return FieldType::Date;
    case 'A':
        return FieldType::Float;
    default:
        return FieldType::String;
    }
}

// The kardex row as the edit dialog and the writes see it; with the system flag of its movement
// type for the history's list.
TableDef karKardexDef(bool conSistema)
{
    TableDef def;
    def.name = QStringLiteral("KARDEX");
    // One movement of a type per employee and day. The duplicate checks in
    // karMovimientoDelRegistro and escribeMovimiento look for exactly this key before they insert.
    def.key = QStringList{QStringLiteral("CB_CODIGO"), QStringLiteral("CB_FECHA"), QStringLiteral("CB_TIPO")};
    def.columns = {
        columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CB_FECHA", FieldType::Date, 0, true),
        columna("CB_TIPO", FieldType::String, 6, true),    columna("CB_NIVEL", FieldType::SmallInt),
        columna("CB_STATUS", FieldType::SmallInt),         columna("CB_GLOBAL", FieldType::String, 1),
        columna("CB_REINGRE", FieldType::String, 1),       columna("CB_AUTOSAL", FieldType::String, 1),
        columna("CB_SALARIO", FieldType::Float),           columna("CB_PER_VAR", FieldType::Float),
        columna("CB_FAC_INT", FieldType::Float),           columna("CB_RANGO_S", FieldType::Float),
        columna("CB_TABLASS", FieldType::String, 6),       columna("CB_ZONA_GE", FieldType::String, 3),
        columna("CB_CLASIFI", FieldType::String, 6),       columna("CB_PUESTO", FieldType::String, 6),
        columna("CB_TURNO", FieldType::String, 6),         columna("CB_CONTRAT", FieldType::String, 6),
        columna("CB_PATRON", FieldType::String, 6),        columna("CB_PLAZA", FieldType::Integer),
    };
    // Added in a loop to the list above; the bound of 9 matches the AREA group and the insert in
    // karMovimientoDelRegistro.
    for (int n = 1; n <= 9; ++n) {
        def.columns.push_back(columna(QStringLiteral("CB_NIVEL%1").arg(n), FieldType::String, 6));
    }
    for (const TableColumn &c : {
             columna("CB_FEC_ING", FieldType::Date),       columna("CB_FEC_ANT", FieldType::Date),
             columna("CB_FECHA_2", FieldType::Date),       columna("CB_FEC_CON", FieldType::Date),
             columna("CB_MOT_BAJ", FieldType::String, 6),  columna("CB_RECONTR", FieldType::String, 1),
             columna("CB_NOMINA", FieldType::SmallInt),    columna("CB_NOMYEAR", FieldType::SmallInt),
             columna("CB_NOMTIPO", FieldType::SmallInt),   columna("CB_NOMNUME", FieldType::SmallInt),
             columna("CB_LOT_IDS", FieldType::String, 11), columna("CB_FEC_IDS", FieldType::Date),
             columna("CB_NOTA", FieldType::String, 255),   columna("CB_COMENTA", FieldType::String, 50),
             columna("CB_MONTO", FieldType::Float),        columna("US_CODIGO", FieldType::Integer),
             columna("CB_PRE_INT", FieldType::Float),      columna("CB_TOT_GRA", FieldType::Float),
             columna("CB_SAL_INT", FieldType::Float),      columna("CB_OTRAS_P", FieldType::Float),
             columna("CB_SAL_TOT", FieldType::Float),      columna("CB_FEC_INT", FieldType::Date),
             columna("CB_OLD_SAL", FieldType::Float),      columna("CB_OLD_INT", FieldType::Float),
             columna("CB_FEC_REV", FieldType::Date),
         }) {
        def.columns.push_back(c);
    }
    // TB_SISTEMA is no column of KARDEX but a subquery on the movement type, which is why it is
    // left out of the definition used for editing a row.
    if (conSistema) {
        def.columns.push_back(
            columna("TB_SISTEMA", FieldType::String, 1, false,
                    QStringLiteral("(SELECT T.TB_SISTEMA FROM TKARDEX T WHERE T.TB_CODIGO = "
                                   "KARDEX.CB_TIPO)"),
                    true));
    }
    // The same order as the fold in karPliega, so the history lists the movements in the sequence
    // in which they take effect: by date, then level, then type.
    def.orderBy = QStringLiteral("CB_FECHA, CB_NIVEL, CB_TIPO");
    return def;
}

TableDef karFijaDef()
{
    TableDef def;
    def.name = QStringLiteral("KAR_FIJA");
    // The movement's key plus a folio. karEscribeFijas numbers the folios from 1 within each
    // movement, so the same perception list can exist under several movements of an employee.
    def.key = QStringList{QStringLiteral("CB_CODIGO"), QStringLiteral("CB_FECHA"), QStringLiteral("CB_TIPO"),
                          QStringLiteral("KF_FOLIO")};
    def.columns = {
        columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CB_FECHA", FieldType::Date, 0, true),
        columna("CB_TIPO", FieldType::String, 6, true),    columna("KF_FOLIO", FieldType::SmallInt, 0, true),
        columna("KF_CODIGO", FieldType::String, 6, true),  columna("KF_MONTO", FieldType::Float),
        columna("KF_GRAVADO", FieldType::Float),           columna("KF_IMSS", FieldType::SmallInt),
    };
    def.orderBy = QStringLiteral("KF_FOLIO, CB_TIPO");
    return def;
}

// Collects the definitions of the three tables that are written here. The kardex goes in without
// TB_SISTEMA, since the catalogue describes stored columns.
TableCatalog karCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(karKardexDef(false));
    catalog.add(karFijaDef());
    catalog.add(KardexHandlers::empleadoDef());
    return catalog;
}

// Reads a date as the database or a delta gives it: as a QDate, or as text whose first ten
// characters are the ISO date. "2024-03-15T00:00:00" is cut to "2024-03-15". Null and unreadable
// text both give an invalid QDate, which callers test with isValid.
QDate karFechaSql(const QVariant &value)
{
    if (value.isNull()) {
        return QDate();
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate();
    }
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Rounds to two decimals, halves away from zero: 100.456 becomes 10045.6, then 10046, then 100.46.
// Perception amounts and integrated salaries pass through here before they are stored, so that the
// fold and the stored rows agree to the cent.
double karRedondea(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

QVariant karCelda(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    return valorDelPaquete(delta, field, slot);
}

QVariant karFinal(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    return valorFinalDelPaquete(delta, field, slot);
}

bool karCambio(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    // A modified record takes two slots, the original values in the slot before the new ones, so
    // slot - 1 is read only once the status is known to be Modified. The field test comes first
    // because a column missing from the delta has a negative index; such a column counts as
    // unchanged. A cell that was sent again with its old value is no change either.
    return field >= 0 && delta.status[slot] == DeltaStatus::Modified && !delta.isUnchanged(slot, field) &&
           karCelda(delta, field, slot) != karCelda(delta, field, slot - 1);
}

// The key of one kardex row.
struct KarLlave
{
    int empleado = 0;
    QDate fecha;
    QString tipo;
};

// The key fields of a kardex delta.
struct KarCampos
{
    // The three indexes stay at -1 until they are looked up; camposKardex refuses a delta in which
    // one is missing, so llave can use them without a test.
    int empleado = -1;
    int fecha = -1;
    int tipo = -1;

    // Builds the key from one slot. Called with the slot of a modified row it gives the new key,
    // with slot - 1 the key the row had before. The type is trimmed so that it compares equal to
    // the constants and to the group table even when it arrives padded with blanks.
    KarLlave llave(const PacketContent &delta, ColumnStore::Slot slot) const
    {
        return {karFinal(delta, empleado, slot).toInt(), karFechaSql(karFinal(delta, fecha, slot)),
                karFinal(delta, tipo, slot).toString().trimmed()};
    }
};

// The values that a new row takes for the columns the client left empty, where the table
// requires one: what the table's defaults would give a row that named no such column.
struct KarOmision
{
    const char *campo;
    QVariant valor;
};

// CB_FAC_INT starts at 0 on purpose of the later steps: sincronizaEmpleado replaces a zero factor
// on salary rows by the standard one. Level 5 and status 0 are also what karMovimientoDelRegistro
// writes, so a movement typed by a user sorts among the day's rows like one made from the record.
const KarOmision kKarOmisionesKardex[] = {
    {"CB_NIVEL", 5},
    {"CB_STATUS", 0},
    {"CB_GLOBAL", QStringLiteral("N")},
    {"CB_REINGRE", QStringLiteral("N")},
    {"CB_AUTOSAL", QStringLiteral("N")},
    {"CB_SALARIO", 0.0},
    {"CB_PER_VAR", 0.0},
    {"CB_FAC_INT", 0.0},
    {"CB_RANGO_S", 0.0},
    {"CB_PLAZA", 0},
    {"CB_RECONTR", QStringLiteral("S")},
    {"CB_NOMINA", 0},
    {"CB_NOMYEAR", 0},
    {"CB_NOMTIPO", 0},
    {"CB_NOMNUME", 0},
    {"CB_MONTO", 0.0},
    {"US_CODIGO", 0},
};

// Shorter than the kardex list because it needs just required columns: these three are marked as
// required in kKarColumnasEmpleado and have a sensible value when the client leaves them null. The
// other required ones, the number and the names, must come from the client.
const KarOmision kKarOmisionesEmpleado[] = {
    {"CB_ACTIVO", QStringLiteral("S")},
    {"CB_RECONTR", QStringLiteral("S")},
    {"CB_NOMINA", 0},
};

// Returns a copy of the delta in which inserted rows have their null cells filled from the list. N
// is deduced from the array, so a list can grow without a separate count. Columns keep their
// positions and rows their order, so field indexes and slot numbers taken from the old delta stay
// valid for the new one; both save methods rely on that.
template <std::size_t N>
PacketContent karConOmisiones(const PacketContent &delta, const KarOmision (&omisiones)[N])
{
    PacketContent result = delta;
    std::vector<StorageKind> kinds;
    for (int c = 0; c < delta.rows.columnCount(); ++c) {
        kinds.push_back(delta.rows.kind(c));
    }
    // The row store is built anew from the column kinds and filled slot by slot, while status,
    // record ids and the rest of the packet come from the copy above. For that reason each slot is
    // copied, also those that need no default: skipping one would shift the rows against their
    // status.
    result.rows = ColumnStore(kinds);
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const ColumnStore::Slot nuevo = result.rows.appendSlotFrom(delta.rows, slot);
        // In a modified row a null may be a value the user cleared, so defaults go to inserted
        // rows alone.
        if (delta.status[slot] != DeltaStatus::Inserted) {
            continue;
        }
        for (const KarOmision &o : omisiones) {
            const int f = campoDelPaquete(delta, o.campo);
            // A column that the delta does not name is left to the table's own default, and a
            // value the client did send is kept, even if it is zero or an empty text.
            if (f < 0 || !result.rows.isNull(f, nuevo)) {
                continue;
            }
            // The default has to be stored in the representation the packet chose for the column,
            // which may be a 32-bit or a 64-bit integer for the same field. Kinds without a case
            // stay null; the two lists hold only numbers and texts.
            switch (result.rows.kind(f)) {
            case StorageKind::Int32:
                result.rows.setInt32(f, nuevo, o.valor.toInt());
                break;
            case StorageKind::Int64:
                result.rows.setInt64(f, nuevo, o.valor.toLongLong());
                break;
            case StorageKind::Double:
                result.rows.setDouble(f, nuevo, o.valor.toDouble());
                break;
            case StorageKind::Bool:
                result.rows.setBool(f, nuevo, o.valor.toBool());
                break;
            case StorageKind::Text:
                result.rows.setBytes(f, nuevo, o.valor.toString().toUtf8().toStdString());
                break;
            default:
                break;
            }
        }
    }
    return result;
}

// A refusal puts the whole save back: every other change of the request is listed as refused too,
// so that the client keeps them pending instead of taking them for saved.
DeltaResult karTodoONada(const PacketContent &delta, const DeltaResult &result)
{
    // The refused rows come back encoded in the reconcile packet, so they are decoded to keep
    // their own messages and contexts, which go first in the new answer.
    const PacketContent refused = DataPacket::decode(result.reconcile);
    std::vector<ReconcileEntry> entries;
    QSet<quint64> ids;
    for (std::size_t k = 0; k < refused.recordIds.size(); ++k) {
        entries.push_back(
            {refused.status[k], refused.recordIds[k], refused.messages[k], refused.contexts[k]});
        ids.insert(refused.recordIds[k]);
    }
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        // Original slots are the old half of a modified pair and carry no change of their own.
        // Example: a request inserts records 1, 2 and 3 and record 2 is refused; the answer holds
        // 2 with its own message, then 1 and 3 with the general one, and an error count of 3.
        if (delta.status[slot] != DeltaStatus::Original && !ids.contains(delta.recordIds[slot])) {
            entries.push_back({delta.status[slot], delta.recordIds[slot],
                               QString::fromUtf8("No se grabó: otro cambio del mismo envío fue rechazado"),
                               QString()});
        }
    }
    return {int(entries.size()), DataPacket::encodeReconcile(delta.fields, entries)};
}

// What the rows of one employee give on a date (or today's state without one): the values of the
// record's fields that the movements carry, from the latest row of each kind.
struct KarEstado
{
    // Keyed by the column name of EMPLEADO. A key that is absent means the history says nothing
    // about the field and the record keeps its value; a key with a null value means the field is
    // to be cleared.
    QHash<QString, QVariant> valores;
    // Tells "no movement up to the date" from "movements that set nothing"; enVigor falls back to
    // the record only in the first case.
    bool conFilas = false;
    // Set by a row that carries a salary (ALTA, CAMBIO or MULTIP); without one the integrated
    // salary is not computed.
    bool conSalario = false;
    // Set by RENOVA and by the two full types; it triggers the computation of the contract's end.
    bool conContrato = false;
    // Set by a hire or a termination. Together with conBaja it tells an employee who was hired and
    // never terminated, whose termination data must be cleared.
    bool conEstado = false;
    bool conBaja = false;
    // Type of the last hire or termination in the fold, empty when there is none; getStatus
    // derives its answer from it.
    QString ultimoAltaBaja;
};

// The fields of the group table, followed by the hire and termination data that karPliega treats
// apart. The select list is built from this array, and values are found again by name, so the
// order is free.
const char *const kKarColumnasLeidas[] = {
    "CB_SALARIO", "CB_PER_VAR", "CB_ZONA_GE", "CB_TABLASS", "CB_CLASIFI", "CB_FAC_INT", "CB_PUESTO",
    "CB_AUTOSAL", "CB_RANGO_S", "CB_TURNO",   "CB_NIVEL1",  "CB_NIVEL2",  "CB_NIVEL3",  "CB_NIVEL4",
    "CB_NIVEL5",  "CB_NIVEL6",  "CB_NIVEL7",  "CB_NIVEL8",  "CB_NIVEL9",  "CB_CONTRAT", "CB_FEC_CON",
    "CB_PLAZA",   "CB_PATRON",  "CB_NOMINA",  "CB_FEC_ING", "CB_FEC_ANT", "CB_MOT_BAJ", "CB_RECONTR",
};

// Folds the employee's movements, oldest first, each later row overwriting what an earlier one
// set. Example: an ALTA on 10 January with salary 500 and a CAMBIO on 1 June with 600 give 500 for
// 1 March and 600 for 1 June, as the limit is inclusive. Without a date there is no limit, and
// movements dated ahead count too. The database is only read.
KarEstado karPliega(const QSqlDatabase &db, int empleado, const std::optional<QDate> &hasta)
{
    // Type and date must stay the first two columns, because the loop reads them as positions 0
    // and 1.
    QStringList columnas{QStringLiteral("CB_TIPO"), QStringLiteral("CB_FECHA")};
    for (const char *c : kKarColumnasLeidas) {
        columnas.append(QLatin1String(c));
    }
    const QString select =
        QStringLiteral("SELECT %1 FROM KARDEX WHERE CB_CODIGO = ?").arg(columnas.join(u", "));
    // Decides which row wins when several fall on one day: the higher level, and within a level
    // the type that sorts last. escribeMovimiento uses the exact reverse to find the latest salary
    // row.
    const QString orden = QStringLiteral(" ORDER BY CB_FECHA, CB_NIVEL, CB_TIPO");
    QSqlQuery q = hasta
                      ? sqlExec(db, select + QStringLiteral(" AND CB_FECHA <= ?") + orden, {empleado, *hasta})
                      : sqlExec(db, select + orden, {empleado});
    KarEstado estado;
    // Takes the cell as it is, null included: a later movement of the kind with an empty field
    // clears what an earlier one had set.
    const auto toma = [&](const char *campo) {
        estado.valores.insert(QLatin1String(campo), q.value(int(columnas.indexOf(QLatin1String(campo)))));
    };
    while (q.next()) {
        estado.conFilas = true;
        const QString tipo = q.value(0).toString().trimmed();
        const bool todo = karCargaTodo(tipo);
        for (const KarGrupo &grupo : kKarGrupos) {
            // A full row passes through the whole group table; a row of another type only through
            // the group with its own name. A type found in no group, BAJA for one, sets nothing in
            // this loop.
            if (!todo && tipo != QLatin1String(grupo.tipo)) {
                continue;
            }
            for (const char *campo : grupo.campos) {
                toma(campo);
            }
            // Only for a real PLAZA row. A full row has these fields taken from their own groups
            // already, blanks included, whereas a PLAZA row overrides a field just where it brings
            // a value, so a plaza without a shift leaves the employee's shift alone.
            if (!todo && QLatin1String(grupo.tipo) == kKarPlaza) {
                // The plaza's hiring data that the movement carries become the employee's.
                for (const char *campo : kKarDatosDePlaza) {
                    const QVariant valor = q.value(int(columnas.indexOf(QLatin1String(campo))));
                    if (!valor.isNull() && !valor.toString().trimmed().isEmpty()) {
                        estado.valores.insert(QLatin1String(campo), valor);
                    }
                }
            }
            // Tests the group and not the row's type, so that ALTA and MULTIP also reach it when
            // their pass comes to the CAMBIO group. The salary date thus follows the latest row of
            // the three.
            if (QLatin1String(grupo.tipo) == kKarCambio) {
                estado.conSalario = true;
                estado.valores.insert(QStringLiteral("CB_FEC_SAL"), q.value(1));
            } else if (QLatin1String(grupo.tipo) == QLatin1String("RENOVA")) {
                estado.conContrato = true;
            }
        }
        // A hire without CB_FEC_ING counts from the date of its row, and one without CB_FEC_ANT
        // takes the hire date as seniority. With a row dated 10 January and both empty, both
        // become 10 January.
        if (tipo == kKarAlta) {
            const QVariant ingreso = q.value(int(columnas.indexOf(QLatin1String("CB_FEC_ING"))));
            const QVariant fechaIngreso = ingreso.isNull() ? q.value(1) : ingreso;
            const QVariant antiguedad = q.value(int(columnas.indexOf(QLatin1String("CB_FEC_ANT"))));
            estado.valores.insert(QStringLiteral("CB_FEC_ING"), fechaIngreso);
            estado.valores.insert(QStringLiteral("CB_FEC_ANT"),
                                  antiguedad.isNull() ? fechaIngreso : antiguedad);
            estado.valores.insert(QStringLiteral("CB_ACTIVO"), QStringLiteral("S"));
            estado.valores.insert(QStringLiteral("CB_RECONTR"), QStringLiteral("S"));
            estado.conEstado = true;
            estado.ultimoAltaBaja = tipo;
        } else if (tipo == kKarBaja) {
            estado.valores.insert(QStringLiteral("CB_ACTIVO"), QStringLiteral("N"));
            estado.valores.insert(QStringLiteral("CB_FEC_BAJ"), q.value(1));
            toma("CB_MOT_BAJ");
            const QString recontratable =
                q.value(int(columnas.indexOf(QLatin1String("CB_RECONTR")))).toString();
            // Just an explicit "N" bars a rehire; null, blank or another text counts as "S".
            estado.valores.insert(QStringLiteral("CB_RECONTR"), recontratable == QLatin1String("N")
                                                                    ? QStringLiteral("N")
                                                                    : QStringLiteral("S"));
            estado.conEstado = true;
            estado.conBaja = true;
            estado.ultimoAltaBaja = tipo;
        }
    }
    // Explicit nulls are needed because sincronizaEmpleado updates only the keys it finds. Once
    // the sole termination of an employee is deleted, the record would otherwise keep its date and
    // reason.
    if (estado.conEstado && !estado.conBaja) {
        estado.valores.insert(QStringLiteral("CB_FEC_BAJ"), QVariant());
        estado.valores.insert(QStringLiteral("CB_MOT_BAJ"), QVariant());
    }
    // Integrated salary is salary times factor plus the variable perceptions: 500 with factor 1.05
    // and 20 variable gives 525 + 20 = 545. A factor of zero or less is replaced by the standard
    // one, which is returned as the factor too, so that the three figures fit together. It runs
    // after the loop, once the latest row has settled the inputs.
    if (estado.conSalario) {
        const double factor = estado.valores.value(QStringLiteral("CB_FAC_INT")).toDouble();
        const double usado = factor > 0 ? factor : KardexHandlers::kFactorIntegracion;
        estado.valores.insert(QStringLiteral("CB_FAC_INT"), usado);
        estado.valores.insert(
            QStringLiteral("CB_SAL_INT"),
            karRedondea(estado.valores.value(QStringLiteral("CB_SALARIO")).toDouble() * usado +
                        estado.valores.value(QStringLiteral("CB_PER_VAR")).toDouble()));
        estado.valores.insert(QStringLiteral("CB_FEC_INT"),
                              estado.valores.value(QStringLiteral("CB_FEC_SAL")));
    }
    // The first day counts as a day of the contract, hence dias - 1: 90 days from 1 January 2024
    // end on 30 March 2024. A contract type with no days, an unknown type or a missing start date
    // gives a null end, which clears an earlier one.
    if (estado.conContrato) {
        const QDate inicio = karFechaSql(estado.valores.value(QStringLiteral("CB_FEC_CON")));
        const int dias = sqlScalar(db, QStringLiteral("SELECT TB_DIAS FROM CONTRATO WHERE TB_CODIGO = ?"),
                                   {estado.valores.value(QStringLiteral("CB_CONTRAT"))})
                             .toInt();
        estado.valores.insert(QStringLiteral("CB_FEC_COV"),
                              dias > 0 && inicio.isValid() ? QVariant(inicio.addDays(dias - 1)) : QVariant());
    }
    return estado;
}

// The date of the employee's latest movement of a kind; none without one.
std::optional<QDate> karUltima(const QSqlDatabase &db, int empleado, const QString &tipo)
{
    // MAX over no rows yields null, not an empty result; karFechaSql turns that into an invalid
    // date and the function into no value.
    const QVariant fecha =
        sqlScalar(db, QStringLiteral("SELECT MAX(CB_FECHA) FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = ?"),
                  {empleado, tipo});
    const QDate d = karFechaSql(fecha);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The date of the movement that a saving dialog sends first in OtrosDatos: a date, or the text of
// one. Anything else (the hire form sends the parents' names there) is no date.
QDate karFechaOtros(const OleVariant &valor)
{
    // The mask strips the modifier bits of the variant type and leaves the base type, so that a
    // date or a text is recognised with or without them.
    if ((valor.varType() & varTypeMask) == varDate) {
        return valor.toDateTime().toQDate();
    }
    if ((valor.varType() & varTypeMask) == varOleStr) {
        // Accepts the ISO form only; "2024-03-15 08:30" reads as 15 March 2024, and other text
        // gives an invalid date, which the save of the record takes as "no movement asked for".
        return QDate::fromString(valor.toString().trimmed().left(10), Qt::ISODate);
    }
    return QDate();
}

// The codes of a comma list of fixed perceptions, each once, in their order.
QStringList karCodigosFijas(const QString &lista, const QString &operacion)
{
    // Blank parts are dropped and repeats ignored: "A, B,,A" gives A and B. The order is kept
    // because it becomes the folio in KAR_FIJA. An empty text gives an empty list, which the save
    // methods take as "no codes sent".
    QStringList codigos;
    for (const QString &parte : lista.split(QLatin1Char(','))) {
        const QString codigo = parte.trimmed();
        if (!codigo.isEmpty() && !codigos.contains(codigo)) {
            codigos.append(codigo);
        }
    }
    if (codigos.size() > 99) {
        throw Error(
            QString::fromUtf8("%1: la lista de percepciones fijas tiene más de 99 códigos").arg(operacion));
    }
    return codigos;
}

// The fixed perceptions of a salary row, replaced by the codes given: an amount as the catalogue
// says it, or the rate of the row's salary up to its cap; taxed for income tax as the catalogue
// says. A code that the catalogue lacks fails the save.
void karEscribeFijas(const QSqlDatabase &db, const std::optional<KarLlave> &anterior, const KarLlave &llave,
                     const QStringList &codigos)
{
    // Deletes by the movement's key without the folio, so the whole list of a movement goes at
    // once and the new one can be numbered from 1 again.
    const QString borra =
        QStringLiteral("DELETE FROM KAR_FIJA WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?");
    // When an edit moved the movement to another date or type, its old perceptions still lie under
    // the former key and have to go as well; the second delete reaches only the new key.
    if (anterior) {
        sqlExec(db, borra, {anterior->empleado, anterior->fecha, anterior->tipo});
    }
    sqlExec(db, borra, {llave.empleado, llave.fecha, llave.tipo});
    // The salary is read back from the movement itself, so the KARDEX row must have been written,
    // with its final salary, before this is called. Without a row the salary would be 0 and so
    // would the rates.
    const double salario =
        sqlScalar(db,
                  QStringLiteral(
                      "SELECT CB_SALARIO FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?"),
                  {llave.empleado, llave.fecha, llave.tipo})
            .toDouble();
    int folio = 0;
    for (const QString &codigo : codigos) {
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT TB_TIPO, TB_MONTO, TB_TASA, TB_IMSS, TB_ISPT, TB_TOPE FROM "
                                   "OTRASPER WHERE TB_CODIGO = ?"),
                    {codigo});
        // The check runs code by code while rows are being inserted, so earlier codes of the list
        // may already be written when it throws. Callers run this inside their transaction and do
        // not reach the commit.
        if (!q.next()) {
            throw Error(
                QString::fromUtf8("La percepción fija %1 no existe en el catálogo").arg(codigo.left(20)));
        }
        double monto = q.value(1).toDouble();
        // Type 1 is a rate; other types use the fixed amount of the catalogue as it stands. With a
        // salary of 500, a rate of 10 and a cap of 40, the amount is 50, cut to 40. A cap of 0
        // means no cap, and the cap does not apply to fixed amounts.
        if (q.value(0).toInt() == 1) {
            monto = salario * q.value(2).toDouble() / 100.0;
            const double tope = q.value(5).toDouble();
            if (tope > 0 && monto > tope) {
                monto = tope;
            }
        }
        monto = karRedondea(monto);
        // KF_GRAVADO holds either the full amount, when TB_ISPT is 1, or 0; there is no partly
        // taxed case. The amount is rounded before this point, so that both columns carry the same
        // figure.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO KAR_FIJA (CB_CODIGO, CB_FECHA, CB_TIPO, KF_FOLIO, KF_CODIGO, KF_MONTO, "
                    "KF_GRAVADO, KF_IMSS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {llave.empleado, llave.fecha, llave.tipo, ++folio, codigo, monto,
                 q.value(4).toInt() == 1 ? monto : 0.0, q.value(3).toInt()});
    }
}

// A movement written from the employee's record as it now is (a hire, a change recorded with the
// record's save, multiple changes). An existing row of that key fails the save.
void karMovimientoDelRegistro(const QSqlDatabase &db, int empleado, const QString &tipo, const QDate &fecha,
                              const QString &comenta, const QString &nota, int usuario)
{
    // Tested before the key is looked up, since an invalid date would neither find a duplicate nor
    // make a usable key.
    if (!fecha.isValid()) {
        throw Error(QString::fromUtf8("La fecha del movimiento %1 del empleado %2 es requerida")
                        .arg(tipo)
                        .arg(empleado));
    }
    // Looked up beforehand so that the user gets a message with employee, type and date instead of
    // the database's key error.
    if (sqlScalar(db,
                  QStringLiteral("SELECT 1 FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?"),
                  {empleado, fecha, tipo})
            .isValid()) {
        throw Error(QString::fromUtf8("El empleado %1 ya tiene un movimiento %2 con fecha %3")
                        .arg(empleado)
                        .arg(tipo, fecha.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // Insert and read are one statement, so the record must already be saved with its new values.
    // The placeholders follow the column order: date, type, the date again for CB_FECHA_2,
    // comment, note, user, and the employee last. Numbers that may be null in the record become 0,
    // a missing contract date becomes the hire date, and comment and note are cut to their column
    // sizes. CB_SAL_INT is not filled here; sincronizaEmpleado does it later.
    sqlExec(
        db,
        QStringLiteral(
            "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_STATUS, CB_GLOBAL, CB_REINGRE, "
            "CB_AUTOSAL, CB_SALARIO, CB_PER_VAR, CB_FAC_INT, CB_RANGO_S, CB_TABLASS, CB_ZONA_GE, CB_CLASIFI, "
            "CB_PUESTO, CB_TURNO, CB_CONTRAT, CB_PATRON, CB_PLAZA, CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, "
            "CB_NIVEL4, CB_NIVEL5, CB_NIVEL6, CB_NIVEL7, CB_NIVEL8, CB_NIVEL9, CB_FEC_ING, CB_FEC_ANT, "
            "CB_FECHA_2, CB_FEC_CON, CB_RECONTR, CB_NOMINA, CB_COMENTA, CB_NOTA, US_CODIGO) "
            "SELECT CB_CODIGO, ?, ?, 5, 0, 'N', 'N', COALESCE(CB_AUTOSAL, 'N'), COALESCE(CB_SALARIO, 0), "
            "COALESCE(CB_PER_VAR, 0), COALESCE(CB_FAC_INT, 0), COALESCE(CB_RANGO_S, 0), CB_TABLASS, "
            "CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, CB_CONTRAT, CB_PATRON, COALESCE(CB_PLAZA, 0), "
            "CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, CB_NIVEL4, CB_NIVEL5, CB_NIVEL6, CB_NIVEL7, CB_NIVEL8, "
            "CB_NIVEL9, CB_FEC_ING, COALESCE(CB_FEC_ANT, CB_FEC_ING), ?, COALESCE(CB_FEC_CON, CB_FEC_ING), "
            "CB_RECONTR, CB_NOMINA, ?, ?, ? FROM EMPLEADO WHERE CB_CODIGO = ?"),
        {fecha, tipo, fecha, comenta.left(50), nota.left(255), usuario, empleado});
}

// One object serves the calls of the whole operation table, so it holds no state of a request: the
// connection, the delta and the rights check are taken from the call each time, and the table
// definitions are constant. Read methods use the read-only connection, save methods the writable
// one plus a transaction of their own.
class KardexHandlerSet final
{
public:
    // Keeps references only; storage and rights table must outlive the object. The definitions are
    // built here once instead of per call.
    KardexHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_kardex(karKardexDef(false))
        , m_historia(karKardexDef(true))
        , m_fijas(karFijaDef())
        , m_empleado(KardexHandlers::empleadoDef())
    {}

    // Sends the employee's whole history with the system flag of each type, which the client sends
    // back in a deletion; grabaKardex applies that deletion with the same definition for this
    // reason.
    void getHisKardex(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), m_historia, read));
    }

    void getEditHisKardex(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        const DateTime fecha = r.date(QLatin1String("dFecha"));
        const QString tipo = r.text(QLatin1String("sTipo")).trimmed();
        // A zero date cannot belong to a stored row, so it serves as the sign for a new movement.
        // The client still needs the column structure to build its delta.
        if (fecha.days() == 0) {
            // A movement being added: the row's structure with no row.
            DeltaRequest::writePacket(out, DeltaRequest::emptyPacket(m_kardex));
            return;
        }
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado},
                       {QStringLiteral("CB_FECHA"), fecha.toQDate()},
                       {QStringLiteral("CB_TIPO"), tipo}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), m_kardex, read));
    }

    void getEditKarFijas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        // Filters by employee and date but not by type: when a day has two salary movements, the
        // rows of both come back, interleaved by folio and told apart by CB_TIPO.
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))},
                       {QStringLiteral("CB_FECHA"), r.date(QLatin1String("Fecha")).toQDate()}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), m_fijas, read));
    }

    // The codes are parsed before the save starts, so a list that is too long fails before a
    // transaction is opened.
    void grabaHisKardex(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        const QStringList fijas = karCodigosFijas(r.text(QLatin1String("sFijas")), call.operationName);
        r.integer(QLatin1String("ErrorCount"));
        grabaKardex(call, out, delta, fijas, false);
    }

    // Shares the path of the normal kardex save; the last argument makes it refuse inserted and
    // modified rows, and no perception codes go along.
    void grabaBorrarKardex(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        grabaKardex(call, out, delta, QStringList(), true);
    }

    // The movement to record with the save travels in OtrosDatos, the perceptions for it in
    // sFijas; grabaEmpleado decides per row whether they are used.
    void grabaDatosEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        const OleVariant otros = r.variant(QLatin1String("OtrosDatos"));
        const QStringList fijas = karCodigosFijas(r.text(QLatin1String("sFijas")), call.operationName);
        r.integer(QLatin1String("ErrorCount"));
        grabaEmpleado(call, out, delta, otros, fijas, false);
    }

    // Passes no perception codes, so the MULTIP row this creates gets no list of its own here, and
    // the date in OtrosDatos becomes mandatory.
    void grabaCambiosMultiples(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        const OleVariant otros = r.variant(QLatin1String("OtrosDatos"));
        r.integer(QLatin1String("ErrorCount"));
        grabaEmpleado(call, out, delta, otros, QStringList(), true);
    }

    // Gives the highest number in use, 0 for an empty table. Nothing is reserved: two clients that
    // ask at the same time get the same number, and the key of EMPLEADO settles it on saving.
    void getLastNumeroEmpleado(OperationCall &call, JsonWriter &out)
    {
        const int ultimo =
            sqlScalar(lectura(call), QStringLiteral("SELECT COALESCE(MAX(CB_CODIGO), 0) FROM EMPLEADO"))
                .toInt();
        out.beginObject().name(QLatin1String("Result")).number(ultimo).endObject();
    }

    void getStatus(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const KarEstado estado = karPliega(lectura(call), empleado, fecha);
        // The default stands for a date before the first hire. With a hire on 1 January 2020 and a
        // termination on 31 May 2023, a date in 2019 gives steAnterior, one in 2021 steEmpleado,
        // and 31 May 2023 itself already steBaja, as the fold includes the day asked for.
        StatusEmpleado status = StatusEmpleado::steAnterior;
        if (estado.ultimoAltaBaja == kKarAlta) {
            status = StatusEmpleado::steEmpleado;
        } else if (estado.ultimoAltaBaja == kKarBaja) {
            status = StatusEmpleado::steBaja;
        }
        out.beginObject().name(QLatin1String("Result")).number(int(status)).endObject();
    }

    // The employee's terminations on the date, compared as a date.
    void getBajasEnFecha(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const int bajas = sqlScalar(lectura(call),
                                    QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = ? AND "
                                                   "CB_TIPO = ? AND CB_FECHA = ?"),
                                    {empleado, QString(kKarBaja), fecha})
                              .toInt();
        out.beginObject().name(QLatin1String("Result")).number(bajas).endObject();
    }

    void getDatosClasificacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const QHash<QString, QVariant> v = enVigor(lectura(call), empleado, fecha, call);
        const auto texto = [&](const char *campo) {
            return OleVariant(v.value(QLatin1String(campo)).toString());
        };
        // The values go out by position without names, so the order is part of the agreement with
        // the client: zone, position, classification, shift, PATRON, the nine levels, salary,
        // CB_NOMINA and benefits table. A withheld salary is sent as 0.0 to keep the positions and
        // the type.
        oleVariantToJson(
            out, varArrayOf({texto("CB_ZONA_GE"), texto("CB_PUESTO"), texto("CB_CLASIFI"), texto("CB_TURNO"),
                             texto("CB_PATRON"), texto("CB_NIVEL1"), texto("CB_NIVEL2"), texto("CB_NIVEL3"),
                             texto("CB_NIVEL4"), texto("CB_NIVEL5"), texto("CB_NIVEL6"), texto("CB_NIVEL7"),
                             texto("CB_NIVEL8"), texto("CB_NIVEL9"),
                             OleVariant(CamposConfidenciales::retiene(QStringLiteral("CB_SALARIO"))
                                            ? 0.0
                                            : v.value(QStringLiteral("CB_SALARIO")).toDouble()),
                             OleVariant(v.value(QStringLiteral("CB_NOMINA")).toInt()), texto("CB_TABLASS")}));
    }

    // The salary in force on the final date (the start of the period does not change it here) and
    // the legal minimum wage of that date for the employee's zone.
    void getDatosSalario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const DateTime inicial = r.date(QLatin1String("FechaInicial"));
        const DateTime final = r.date(QLatin1String("FechaFinal"));
        // The final date decides; the initial one is used only when the final one is zero.
        const QDate fecha = (final.days() != 0 ? final : inicial).toQDate();
        const QSqlDatabase db = lectura(call);
        const QHash<QString, QVariant> v = enVigor(db, empleado, fecha, call);
        // Both salary figures pass through the filter for confidential fields before they are
        // placed in the answer, whether they came from the history or from the record.
        const double diario =
            CamposConfidenciales::valor(QStringLiteral("CB_SALARIO"), v.value(QStringLiteral("CB_SALARIO")))
                .toDouble();
        const double integrado =
            CamposConfidenciales::valor(QStringLiteral("CB_SAL_INT"), v.value(QStringLiteral("CB_SAL_INT")))
                .toDouble();
        const QString zona = v.value(QStringLiteral("CB_ZONA_GE")).toString().trimmed().toUpper();
        // A column name cannot be bound as a parameter, so it is picked from three literals. Blank
        // or unknown zones use zone A, which is also the fallback in the query when the zone's own
        // column is null.
        const QString columnaZona = zona == QLatin1String("B")   ? QStringLiteral("SM_ZONA_B")
                                    : zona == QLatin1String("C") ? QStringLiteral("SM_ZONA_C")
                                                                 : QStringLiteral("SM_ZONA_A");
        // Takes the newest row that had started by the date: with rows from 1 January 2023 and 1
        // January 2024, a date in June 2023 uses the first. If none had started, or the date is
        // invalid, the value is null and goes out as 0.
        const QVariant minimo =
            fecha.isValid()
                ? sqlScalar(db,
                            QStringLiteral(
                                "SELECT COALESCE(%1, SM_ZONA_A) FROM SAL_MIN WHERE SM_FEC_INI <= ? ORDER "
                                "BY SM_FEC_INI DESC LIMIT 1")
                                .arg(columnaZona),
                            {fecha})
                : QVariant();
        oleVariantToJson(
            out, varArrayOf({OleVariant(integrado), OleVariant(diario), OleVariant(minimo.toDouble())}));
    }

private:
    // The connection for reading the company named in the call; the save methods ask for
    // m_storage.empresa instead.
    QSqlDatabase lectura(const OperationCall &call) { return m_storage.empresaSoloLectura(call.empresa); }

    // The record's fields as the rows in force on the date give them; before any row (or without a
    // date), the record as it is.
    QHash<QString, QVariant> enVigor(const QSqlDatabase &db, int empleado, const QDate &fecha,
                                     const OperationCall &call)
    {
        if (fecha.isValid()) {
            KarEstado estado = karPliega(db, empleado, fecha);
            // The two sources differ in extent: the fold returns only fields that movements set,
            // the record each of its columns. A caller that reads a field the history never set
            // gets an empty QVariant.
            if (estado.conFilas) {
                return estado.valores;
            }
        }
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT * FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado});
        if (!q.next()) {
            throw Error(
                QString::fromUtf8("%1: el empleado %2 no existe").arg(call.operationName).arg(empleado));
        }
        QHash<QString, QVariant> valores;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i) {
            // Upper case makes the keys match those of the fold, whatever case the driver reports,
            // so callers can use one set of names.
            valores.insert(record.fieldName(i).toUpper(), q.value(i));
        }
        return valores;
    }

    // The three key columns are needed for the rights, the deletion rules and the perceptions, so
    // a delta without them is refused before a connection is opened.
    static KarCampos camposKardex(const PacketContent &delta, const OperationCall &call)
    {
        KarCampos f{campoDelPaquete(delta, "CB_CODIGO"), campoDelPaquete(delta, "CB_FECHA"),
                    campoDelPaquete(delta, "CB_TIPO")};
        if (f.empleado < 0 || f.fecha < 0 || f.tipo < 0) {
            throw Error(QStringLiteral("%1: el paquete de cambios no trae CB_CODIGO, CB_FECHA y CB_TIPO")
                            .arg(call.operationName));
        }
        return f;
    }

    // Turns a missing right into an Error with the caller's message. The group comes from the
    // session and the company from the call, so the same user may pass in one company and fail in
    // another.
    void exige(const OperationCall &call, int derecho, int bits, const QString &mensaje)
    {
        if (!m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
            throw Error(mensaje);
        }
    }

    // The rights of a kardex write: the bits of the history right that the delta needs, and for
    // each type it writes, changes away from or deletes, the system-type bit and the hire and
    // termination rights.
    void checaDerechosKardex(const OperationCall &call, const QSqlDatabase &db, const PacketContent &delta,
                             const KarCampos &f)
    {
        // Zero means the delta holds no change that needs a right, and then the general check is
        // skipped; the checks by type still run.
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0) {
            exige(call, KardexHandlers::kDerechoKardex, bits,
                  QString::fromUtf8("%1: el usuario no tiene derecho a grabar movimientos de kardex")
                      .arg(call.operationName));
        }
        // The loop visits the old half of a modified pair too, so a movement changed from BAJA to
        // TURNO asks for the rights of both types. The set keeps a delta with many rows of one
        // type from repeating the same queries.
        QSet<QString> tipos;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            tipos.insert(f.llave(delta, slot).tipo);
            exigeConfidencial(call, delta, f, slot);
        }
        for (const QString &tipo : tipos) {
            exigeTipo(call, db, tipo);
        }
    }

    // A salary change holds confidential salary data: changing or deleting one needs the right to
    // see salaries, whatever the client shows.
    void exigeConfidencial(const OperationCall &call, const PacketContent &delta, const KarCampos &f,
                           ColumnStore::Slot slot)
    {
        const DeltaStatus status = delta.status[slot];
        if (status != DeltaStatus::Modified && status != DeltaStatus::Deleted) {
            return;
        }
        // A deleted record has a single slot, a modified one its old values in the slot before.
        // Both types are tested below, so that turning a CAMBIO into another type needs the right
        // just as turning another type into a CAMBIO does.
        const ColumnStore::Slot original = status == DeltaStatus::Modified ? slot - 1 : slot;
        if (f.llave(delta, original).tipo != kKarCambio && f.llave(delta, slot).tipo != kKarCambio) {
            return;
        }
        exige(call, KardexHandlers::kDerechoSalarios, KardexHandlers::kVerSalarios,
              status == DeltaStatus::Deleted
                  ? QStringLiteral("No Tiene Permiso Para Borrar Registros Con Datos Confidenciales")
                  : QStringLiteral("No Tiene Permiso Para Modificar Registros Con Datos Confidenciales"));
    }

    void exigeTipo(const OperationCall &call, const QSqlDatabase &db, const QString &tipo)
    {
        if (tipo == kKarAlta) {
            exige(call, KardexHandlers::kDerechoAlta, DerechoConsulta,
                  QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados"));
        } else if (tipo == kKarBaja) {
            exige(call, KardexHandlers::kDerechoBaja, DerechoConsulta,
                  QStringLiteral("Usuario no Posee Derechos para dar de Baja Empleados"));
        }
        // Asked after the hire and termination rights and not instead of them: a hire whose type
        // is marked as a system type needs both. An unknown type gives null and passes here; for
        // inserted and modified rows the save refuses it later with its own message.
        const QVariant sistema =
            sqlScalar(db, QStringLiteral("SELECT TB_SISTEMA FROM TKARDEX WHERE TB_CODIGO = ?"), {tipo});
        if (sistema.toString() == QLatin1String("S")) {
            exige(call, KardexHandlers::kDerechoKardex, KardexHandlers::kMovimientoSistema,
                  QString::fromUtf8("%1: el usuario no tiene derecho a grabar movimientos %2 del sistema")
                      .arg(call.operationName, tipo));
        }
    }

    // The deletion rules of hires and terminations, as the server sees the kardex: a hire can be
    // deleted only when it is a rehire after the last termination, a termination only when no
    // rehire came after it.
    static QString rechazoBorrado(const QSqlDatabase &db, const KarLlave &llave)
    {
        // Example with a hire in 2020, a termination in 2022 and a rehire in 2023: the rehire can
        // go, the first hire cannot because the termination is later, and the termination cannot
        // because the rehire is later. A first hire without a termination always stays. The
        // comparisons are strict, so a movement of the same day does not block.
        if (llave.tipo == kKarAlta) {
            const std::optional<QDate> baja = karUltima(db, llave.empleado, kKarBaja);
            if (!baja) {
                return QStringLiteral("No se Puede Borrar Registro de Alta del Empleado");
            }
            if (*baja > llave.fecha) {
                return QStringLiteral(
                    "No se Puede Borrar Registro de Alta por que existe una Baja Posterior");
            }
        } else if (llave.tipo == kKarBaja) {
            const std::optional<QDate> alta = karUltima(db, llave.empleado, kKarAlta);
            if (alta && *alta > llave.fecha) {
                return QStringLiteral("Fecha de Baja es Anterior a Reingreso del Empleado");
            }
        }
        // An empty text means that the row is accepted; the row checks passed to applyExcept use
        // the same convention.
        return QString();
    }

    DeltaResult aplica(const QSqlDatabase &db, const OperationCall &call, const TableDef &def,
                       const PacketContent &parte)
    {
        DeltaOptions options;
        options.database = call.empresa;
        // The save method has already opened the transaction; the flag tells the delta code so,
        // and the changes stay open until the caller commits them together with perceptions and
        // record.
        options.inTransaction = true;
        return DeltaRequest::apply(db, KardexHandlers::catalogo(), def, parte, options);
    }

    // A kardex write (only deletions when soloBorrado): the rows with the hire and termination
    // rules, the fixed perceptions of the salary rows, and the records of the employees touched.
    void grabaKardex(OperationCall &call, JsonWriter &out, PacketContent &delta, const QStringList &fijas,
                     bool soloBorrado)
    {
        // A client may send a save without changes; it is answered with the table's structure
        // before rights or connection are touched.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, m_kardex);
            return;
        }
        const KarCampos f = camposKardex(delta, call);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Runs on the delta as received and before the transaction, so a missing right fails the
        // request as a whole instead of becoming a refusal of single rows.
        checaDerechosKardex(call, db, delta, f);
        // The indexes in f were taken from the delta before this replacement and stay valid
        // because the column order is kept.
        delta = karConOmisiones(delta, kKarOmisionesKardex);
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        SqlTransaction transaction(db);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) {
                // Deletions are judged first and by the same rules in both operations; only after
                // that does soloBorrado turn away the remaining kinds of change.
                if (delta.status[slot] == DeltaStatus::Deleted) {
                    return rechazoBorrado(db, f.llave(delta, slot));
                }
                if (soloBorrado) {
                    return QString::fromUtf8("Esta operación solo borra movimientos del kardex");
                }
                const QString tipo = f.llave(delta, slot).tipo;
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM TKARDEX WHERE TB_CODIGO = ?"), {tipo})
                         .isValid()) {
                    return QString::fromUtf8("El tipo de movimiento %1 no existe").arg(tipo.left(20));
                }
                return QString();
            },
            // A deletion comes from the history, whose rows carry the movement type's system flag.
            [&](const PacketContent &parte) {
                return aplica(db, call, soloBorrado ? m_historia : m_kardex, parte);
            });
        // Leaves without commit, so rows that were accepted are not kept either, and the answer
        // tells the client so.
        if (result.errorCount > 0) {
            DeltaRequest::writeReconcile(out, karTodoONada(delta, result));
            return;
        }
        // Collects the old half of a modified pair as well: if a movement was moved from employee
        // 10 to employee 12, both histories changed and both records must be folded again. The set
        // makes each employee's fold run once, however many rows were sent.
        std::set<int> empleados;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            const KarLlave llave = f.llave(delta, slot);
            empleados.insert(llave.empleado);
            if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                continue;
            }
            std::optional<KarLlave> anterior;
            if (status == DeltaStatus::Modified) {
                anterior = f.llave(delta, slot - 1);
            }
            // An inserted salary row gets its list written even when it is empty, while a modified
            // one is rewritten only if the request brings codes, so that an edit of a comment does
            // not wipe the perceptions.
            if (karLlevaFijas(llave.tipo) && (status == DeltaStatus::Inserted || !fijas.isEmpty())) {
                karEscribeFijas(db, anterior, llave, fijas);
            }
        }
        // Comes after the loop because the fold reads the stored history as a whole, and before
        // the commit so that history and record become visible together.
        for (const int empleado : empleados) {
            KardexHandlers::sincronizaEmpleado(db, empleado);
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // The movement that a change of the record saved with a date records: the kind whose fields
    // changed, MULTIP when several kinds did; empty when none did.
    static QString tipoDeCambios(const PacketContent &delta, ColumnStore::Slot slot)
    {
        // Compares the two halves of the pair group by group. A new CB_TURNO alone gives TURNO;
        // CB_TURNO with CB_SALARIO gives MULTIP; a new CB_CLASIFI gives MULTIP as well, because
        // CAMBIO and PUESTO both carry it; a corrected address gives an empty text, and then no
        // movement is written.
        QString tipo;
        for (const KarGrupo &grupo : kKarGrupos) {
            for (const char *campo : grupo.campos) {
                if (QLatin1String(grupo.tipo) == kKarCambio &&
                    QLatin1String(campo) == QLatin1String("CB_TABLASS")) {
                    continue; // a change of benefits table alone is a PRESTA
                }
                if (karCambio(delta, campoDelPaquete(delta, campo), slot)) {
                    // The second kind settles the answer, so the search stops there; further
                    // changes within the same group leave the type as it is.
                    if (!tipo.isEmpty() && tipo != QLatin1String(grupo.tipo)) {
                        return QString(kKarMultiple);
                    }
                    tipo = QLatin1String(grupo.tipo);
                }
            }
        }
        return tipo;
    }

    // The save of the employee record: new employees with their hire row, changes of the record,
    // and the movement that the saving dialog asks to record with them (OtrosDatos: date,
    // comment, note); for multiple changes always a MULTIP row.
    void grabaEmpleado(OperationCall &call, JsonWriter &out, PacketContent &delta, const OleVariant &otros,
                       const QStringList &fijas, bool multiples)
    {
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, m_empleado);
            return;
        }
        const int fCodigo = campoDelPaquete(delta, "CB_CODIGO");
        if (fCodigo < 0) {
            throw Error(
                QStringLiteral("%1: el paquete de cambios no trae CB_CODIGO").arg(call.operationName));
        }
        QDate fecha;
        QString comenta;
        QString nota;
        // The array is read from its own lower bound, since a variant array need not start at 0.
        // Missing elements leave date, comment and note empty, and a value that is no
        // one-dimensional array counts as no data at all.
        if (otros.isArray() && otros.dimCount() == 1) {
            const int bajo = otros.lowBound();
            const int alto = otros.highBound();
            if (alto >= bajo) {
                fecha = karFechaOtros(otros.at(bajo));
            }
            if (alto >= bajo + 1) {
                comenta = otros.at(bajo + 1).toString();
            }
            if (alto >= bajo + 2) {
                nota = otros.at(bajo + 2).toString();
            }
        }
        // Multiple changes always leave a movement, and its key needs a date; an ordinary save may
        // go without one and then just changes the record.
        if (multiples && !fecha.isValid()) {
            throw Error(QString::fromUtf8("%1: la fecha de los cambios múltiples es requerida")
                            .arg(call.operationName));
        }
        // One entry per slot, filled only for modified rows. It is worked out before the save
        // because the movement types decide which rights are needed.
        std::vector<QString> movimientos(std::size_t(delta.rows.slotCount()));
        bool altas = false;
        bool cambios = false;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Inserted) {
                altas = true;
            } else if (delta.status[slot] == DeltaStatus::Modified) {
                cambios = true;
                movimientos[slot] = multiples         ? QString(kKarMultiple)
                                    : fecha.isValid() ? tipoDeCambios(delta, slot)
                                                      : QString();
            }
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        if (altas) {
            exige(call, KardexHandlers::kDerechoAlta, DerechoConsulta,
                  QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados"));
        }
        if (cambios) {
            exigeCambioRegistro(call);
        }
        // The movements made by the save need the same rights as if the user had typed them in the
        // history: the add bit and the checks of their type. Hires are absent from the list, as
        // they were checked above under their own right.
        for (const QString &tipo : movimientos) {
            if (!tipo.isEmpty()) {
                exige(call, KardexHandlers::kDerechoKardex, DerechoAlta,
                      QString::fromUtf8("%1: el usuario no tiene derecho a grabar movimientos de kardex")
                          .arg(call.operationName));
                exigeTipo(call, db, tipo);
            }
        }
        const int fIngreso = campoDelPaquete(delta, "CB_FEC_ING");
        const int fIdBio = campoDelPaquete(delta, "CB_ID_BIO");
        delta = karConOmisiones(delta, kKarOmisionesEmpleado);
        SqlTransaction transaction(db);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) {
                switch (delta.status[slot]) {
                // Row rules of the record. A deletion is turned away because employees leave
                // through a BAJA movement, a new employee needs the hire date that will date the
                // ALTA row, and the number must stay because the movements refer to it.
                case DeltaStatus::Deleted:
                    return QString::fromUtf8("Un empleado no se borra al grabar su expediente");
                case DeltaStatus::Inserted:
                    if (karCelda(delta, fIngreso, slot).isNull()) {
                        return QString::fromUtf8("La fecha de ingreso del empleado es requerida");
                    }
                    // A hire's number is registered after its save, which clears one taken meanwhile.
                    return QString();
                case DeltaStatus::Modified:
                    if (karCambio(delta, fCodigo, slot)) {
                        return QString::fromUtf8("El número de empleado no se cambia");
                    }
                    // The lookup for another holder of the biometric number runs only if the
                    // number changed, so a record can be saved for other reasons without it. The
                    // text it returns is the refusal, empty when there is none.
                    return !karCambio(delta, fIdBio, slot) ? QString()
                                                           : BiometricosHandlers::idBioDeOtraPersona(
                                                                 db, karFinal(delta, fCodigo, slot).toInt(),
                                                                 karFinal(delta, fIdBio, slot).toInt());
                default:
                    return QString();
                }
            },
            [&](const PacketContent &parte) { return aplica(db, call, m_empleado, parte); });
        if (result.errorCount > 0) {
            DeltaRequest::writeReconcile(out, karTodoONada(delta, result));
            return;
        }
        const int usuario = call.session->usuario;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const int empleado = karFinal(delta, fCodigo, slot).toInt();
            std::optional<KarLlave> escrita;
            if (delta.status[slot] == DeltaStatus::Inserted) {
                // The hire row is dated by the record's hire date, not by the date in OtrosDatos,
                // and has a fixed comment; date, comment and note of the dialog are used for
                // modified rows only.
                const QDate ingreso = karFechaSql(karCelda(delta, fIngreso, slot));
                karMovimientoDelRegistro(db, empleado, kKarAlta, ingreso,
                                         QString::fromUtf8("Alta de empleado"), QString(), usuario);
                escrita = KarLlave{empleado, ingreso, kKarAlta};
            } else if (!movimientos[slot].isEmpty()) {
                // Runs after the delta was applied, because the movement copies the record and
                // must find the new values there.
                karMovimientoDelRegistro(db, empleado, movimientos[slot], fecha, comenta, nota, usuario);
                escrita = KarLlave{empleado, fecha, movimientos[slot]};
            }
            if (escrita) {
                // A hire always gets its list written, even an empty one; other movements only
                // when codes were sent. No former key is passed, as these movements are new.
                if (karLlevaFijas(escrita->tipo) && (escrita->tipo == kKarAlta || !fijas.isEmpty())) {
                    karEscribeFijas(db, std::nullopt, *escrita, fijas);
                }
                // Only where a movement was written. The record may then differ from what the user
                // saved: with a TURNO movement dated before an existing later one, the later shift
                // is put back on the record. A change saved without a movement is not folded.
                KardexHandlers::sincronizaEmpleado(db, empleado);
            }
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // A change of the record needs the modify bit of one of its pages (identification, hiring,
    // area, perceptions, other data, additional fields, personal data).
    void exigeCambioRegistro(const OperationCall &call)
    {
        // The modify bit on any one of these pages is enough; which fields were changed is not
        // compared with the page.
        for (const int pagina : {3, 4, 5, 6, 7, 8, 10}) {
            if (m_rights.tieneDerecho(call.session->grupo, call.empresa, pagina, DerechoModifica)) {
                return;
            }
        }
        throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a modificar los datos del empleado")
                        .arg(call.operationName));
    }

    // References to objects owned elsewhere, which must exist for as long as the operations are
    // registered.
    ServerStorage &m_storage;
    RightsTable &m_rights;
    // The definitions are constant, so calls can share them: m_kardex for editing and saving
    // movements, m_historia for the list and for deletions that come from it.
    const TableDef m_kardex;
    const TableDef m_historia;
    const TableDef m_fijas;
    const TableDef m_empleado;
};

} // namespace

TableDef KardexHandlers::empleadoDef()
{
    TableDef def;
    def.name = QStringLiteral("EMPLEADO");
    def.key = QStringList{QStringLiteral("CB_CODIGO")};
    // Builds the definition from the column table, so a new column of the record is added there
    // and not here.
    for (const KarColumnaEmpleado &c : kKarColumnasEmpleado) {
        def.columns.push_back(columna(c.nombre, karTipoCampo(c.tipo),
                                      c.tipo == 'T' || c.tipo == 'F' ? c.tamano : 0, c.requerida));
        // The full name is computed by the database and placed next to the names it is made of.
        // COALESCE covers a missing second surname, since joining with a null would make the whole
        // name null.
        if (QLatin1String(c.nombre) == QLatin1String("CB_NOMBRES")) {
            def.columns.push_back(
                columna("PRETTYNAME", FieldType::String, 92, false,
                        QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                       "CB_NOMBRES)"),
                        true));
        }
    }
    return def;
}

TableDef KardexHandlers::historiaDef()
{
    return karKardexDef(true);
}

// Built on the first call and kept until the program ends. Initialisation of a local static runs
// once even if several threads arrive together, and the returned reference stays valid.
const TableCatalog &KardexHandlers::catalogo()
{
    static const TableCatalog catalog = karCreaCatalogo();
    return catalog;
}

// Brings stored movements up to date and then the record. It opens no transaction and does not
// commit, so callers run it inside theirs. The factor comes first, because the integrated salaries
// of the next step multiply by it. Only zero factors are replaced, and those only on salary
// movements; a factor that was typed in stays.
void KardexHandlers::sincronizaEmpleado(const QSqlDatabase &db, int empleado)
{
    sqlExec(db,
            QStringLiteral(
                "UPDATE KARDEX SET CB_FAC_INT = ? WHERE CB_CODIGO = ? AND CB_FAC_INT = 0 AND CB_TIPO IN "
                "('ALTA', 'CAMBIO', 'MULTIP')"),
            {kFactorIntegracion, empleado});
    // Each salary movement keeps the integrated salary it gave and the date it took effect, and a
    // movement stored without a description takes its type's.
    QSqlQuery salarios = sqlExec(
        db,
        QStringLiteral("SELECT CB_FECHA, CB_TIPO, CB_SALARIO, CB_PER_VAR, CB_FAC_INT FROM KARDEX WHERE "
                       "CB_CODIGO = ? AND CB_TIPO IN ('ALTA', 'CAMBIO', 'MULTIP') AND (CB_SAL_INT IS NULL OR "
                       "CB_SAL_INT = 0) AND CB_SALARIO > 0"),
        {empleado});
    // The results are gathered first and written afterwards, so that KARDEX is not updated while a
    // query on the same table is still being read. The key travels along as the date and type just
    // as the database gave them.
    std::vector<std::pair<QVariantList, double>> integrados;
    while (salarios.next()) {
        // Salary times factor plus variable perceptions, the same formula as in karPliega; if one
        // changes, the other must follow, or row and record would show different figures. With
        // 400, factor 1.05 and nothing variable, it gives 420. Rows that already have an
        // integrated salary are not selected, so their history is preserved.
        integrados.emplace_back(QVariantList{salarios.value(0), salarios.value(1)},
                                karRedondea(salarios.value(2).toDouble() * salarios.value(4).toDouble() +
                                            salarios.value(3).toDouble()));
    }
    salarios.finish();
    for (const auto &[llave, integrado] : integrados) {
        // COALESCE keeps an effective date that was already stored and uses the movement's date
        // only for a missing one.
        sqlExec(
            db,
            QStringLiteral("UPDATE KARDEX SET CB_SAL_INT = ?, CB_FEC_INT = COALESCE(CB_FEC_INT, CB_FECHA) "
                           "WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?"),
            {integrado, empleado, llave.at(0), llave.at(1)});
    }
    // The EXISTS condition keeps movements of a type that is not in TKARDEX out of the update;
    // their description would otherwise be set to null.
    sqlExec(db,
            QStringLiteral(
                "UPDATE KARDEX SET CB_COMENTA = (SELECT T.TB_ELEMENT FROM TKARDEX T WHERE T.TB_CODIGO "
                "= KARDEX.CB_TIPO) WHERE CB_CODIGO = ? AND (CB_COMENTA IS NULL OR CB_COMENTA = '') AND "
                "EXISTS (SELECT 1 FROM TKARDEX T WHERE T.TB_CODIGO = KARDEX.CB_TIPO)"),
            {empleado});
    // Folded without a date, so the record shows the end of the whole history, and after the
    // repairs above, so the fold sees the completed factors.
    const KarEstado estado = karPliega(db, empleado, std::nullopt);
    // An employee without movements keeps the record as it is. The second test covers a history
    // whose rows set no field: an UPDATE without assignments would not be valid SQL.
    if (!estado.conFilas || estado.valores.isEmpty()) {
        return;
    }
    QStringList asignaciones;
    std::vector<QVariant> valores;
    // Names and values are gathered in the same pass because a hash has no fixed order; the nth
    // value must belong to the nth placeholder. The names come from the constants of the fold, the
    // values are bound, and the employee is bound last for the WHERE.
    for (auto it = estado.valores.cbegin(); it != estado.valores.cend(); ++it) {
        asignaciones.append(it.key() + QStringLiteral(" = ?"));
        valores.push_back(it.value());
    }
    QSqlQuery q = sqlPrepare(db, QStringLiteral("UPDATE EMPLEADO SET %1 WHERE CB_CODIGO = ?")
                                     .arg(asignaciones.join(QStringLiteral(", "))));
    for (const QVariant &v : valores) {
        q.addBindValue(v);
    }
    q.addBindValue(empleado);
    sqlRun(q);
}

// Adds one movement for an employee: a copy of the record with the given columns changed, the
// perceptions of the previous salary row carried over, and the record folded again. A movement
// that already exists under the key is answered with false and nothing is written, while a column
// the kardex lacks or an invalid date throws. It does not commit; that is left to the caller.
bool KardexHandlers::escribeMovimiento(const QSqlDatabase &db, int empleado, const QString &tipo,
                                       const QDate &fecha, const QString &comenta, const QString &nota,
                                       int usuario, const QHash<QString, QVariant> &cambios)
{
    if (sqlScalar(db,
                  QStringLiteral("SELECT 1 FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?"),
                  {empleado, fecha, tipo})
            .isValid()) {
        return false;
    }
    // The fixed perceptions of the latest salary row before this one, read before it is written.
    QStringList fijas;
    if (karLlevaFijas(tipo)) {
        // Newest first in the reverse of the fold's order, so the first row is the one in force on
        // the date. Only the codes are taken over, not the amounts, since those depend on the
        // salary of the new movement.
        QSqlQuery ultima = sqlExec(
            db,
            QStringLiteral("SELECT CB_FECHA, CB_TIPO FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA <= ? AND "
                           "CB_TIPO IN ('ALTA', 'CAMBIO', 'MULTIP') ORDER BY CB_FECHA DESC, CB_NIVEL DESC, "
                           "CB_TIPO DESC"),
            {empleado, fecha});
        if (ultima.next()) {
            QSqlQuery q = sqlExec(db,
                                  QStringLiteral("SELECT KF_CODIGO FROM KAR_FIJA WHERE CB_CODIGO = ? AND "
                                                 "CB_FECHA = ? AND CB_TIPO = ? ORDER BY KF_FOLIO"),
                                  {empleado, ultima.value(0), ultima.value(1)});
            while (q.next()) {
                fijas.append(q.value(0).toString());
            }
        }
    }
    // Copies the record as it stands now, not as it was on the movement's date; what should differ
    // has to come in cambios.
    karMovimientoDelRegistro(db, empleado, tipo, fecha, comenta, nota, usuario);
    if (!cambios.isEmpty()) {
        QStringList asignaciones;
        std::vector<QVariant> valores;
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
            // The names are joined into the SQL text and cannot be bound, so each must be a column
            // of the kardex definition. The definition without the system flag is used, as that
            // flag cannot be written.
            if (karKardexDef(false).column(it.key()) < 0) {
                throw Error(QStringLiteral("El movimiento de kardex no tiene la columna %1").arg(it.key()));
            }
            asignaciones.append(it.key() + QStringLiteral(" = ?"));
            valores.push_back(it.value());
        }
        QSqlQuery q = sqlPrepare(
            db, QStringLiteral("UPDATE KARDEX SET %1 WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?")
                    .arg(asignaciones.join(QStringLiteral(", "))));
        for (const QVariant &v : valores) {
            q.addBindValue(v);
        }
        q.addBindValue(empleado);
        q.addBindValue(fecha);
        q.addBindValue(tipo);
        sqlRun(q);
    }
    // Last step on the movement, because the rates read its CB_SALARIO: if a CAMBIO raises 500 to
    // 600, a perception of 10 percent is written as 60 and not as the former 50.
    if (karLlevaFijas(tipo)) {
        karEscribeFijas(db, std::nullopt, KarLlave{empleado, fecha, tipo}, fijas);
    }
    // Carries the values in cambios on to the employee record, which up to here has not been
    // touched. If a later movement sets the same field, that one prevails.
    sincronizaEmpleado(db, empleado);
    return true;
}

std::vector<OperationRow> KardexHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = KardexHandlerSet;
    // The handler object is held by a shared pointer handed to the row builder, so it is not tied
    // to the scope of this function.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetHisKardex", Acceso::ConDerecho, kDerechoKardex, &H::getHisKardex);
    filas.soloLee();
    filas.agrega("GetEditHisKardex", Acceso::ConDerecho, kDerechoKardex, &H::getEditHisKardex);
    filas.soloLee();
    filas.agrega("GetEditKarFijas", Acceso::ConDerecho, kDerechoKardex, &H::getEditKarFijas);
    filas.soloLee();
    filas.agrega("GetStatus", Acceso::ConDerecho, kDerechoKardex, &H::getStatus);
    filas.agrega("GetBajasEnFecha", Acceso::ConDerecho, kDerechoKardex, &H::getBajasEnFecha);
    filas.agrega("GetDatosClasificacion", Acceso::ConDerecho, kDerechoKardex, &H::getDatosClasificacion);
    filas.agrega("GetDatosSalario", Acceso::ConDerecho, kDerechoKardex, &H::getDatosSalario);
    // Asks for the hire right instead of the history right, as the next free number matters to
    // someone who adds an employee.
    filas.agrega("GetLastNumeroEmpleado", Acceso::ConDerecho, kDerechoAlta, &H::getLastNumeroEmpleado);
    // The save operations ask the table only for a session. Which rights they need depends on the
    // types and changes inside the delta, so grabaKardex and grabaEmpleado check them before they
    // write; a new save operation registered like this has to do the same.
    filas.agrega("GrabaHisKardex", Acceso::ConSesion, 0, &H::grabaHisKardex);
    filas.agrega("GrabaBorrarKardex", Acceso::ConSesion, 0, &H::grabaBorrarKardex);
    filas.agrega("GrabaDatosEmpleado", Acceso::ConSesion, 0, &H::grabaDatosEmpleado);
    filas.agrega("GrabaCambiosMultiples", Acceso::ConSesion, 0, &H::grabaCambiosMultiples);
    return filas.filas();
}

} // namespace cardo
