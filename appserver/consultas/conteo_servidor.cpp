/*
 * Serves the headcount budget table CONTEO: a read returns the stored rows with three figures that
 * SQL computes from EMPLEADO, and a save applies the client's packet of changes and answers with
 * the budget read again. Both paths take their table definition from the criteria in the settings
 * at that moment, so a row's codes are compared with the employee columns now in force. A save
 * checks the rights first, then applies and commits, and reads the answer last. The static methods
 * also give a save of the settings what it needs to compare the criteria and clear the budget.
 */
#include "appserver/consultas/conteo_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

const QString kCtPresupuestoNegativo = QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero");

// Counts from 1, so a loop that starts at 0 must pass i + 1, as ctConCalculos does.
QString ctNivel(int i)
{
    return QStringLiteral("CT_NIVEL_%1").arg(i);
}

// The stored columns, in the order of the packet: the five codes first.
std::vector<TableColumn> ctColumnasGuardadas()
{
    // ctConCalculos inserts its computed columns by position, right after the five codes and
    // CT_CUANTOS; a column added before that point would shift them.
    std::vector<TableColumn> c;
    for (int i = 1; i <= ConteoServidor::kMaxCriterios; ++i) {
        c.push_back(columna(ctNivel(i), FieldType::String, 6));
    }
    c.push_back(columna("CT_CUANTOS", FieldType::Integer));
    for (int i = 1; i <= 3; ++i) {
        c.push_back(columna(QStringLiteral("CT_NUMERO%1").arg(i), FieldType::Float));
    }
    c.push_back(columna("CT_TEXTO1", FieldType::String, 30));
    c.push_back(columna("CT_TEXTO2", FieldType::String, 30));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    return c;
}

QStringList ctLlave()
{
    // The key holds the five codes even when fewer criteria are in force, so the unused ones are
    // stored as empty text and not as null.
    QStringList llave;
    for (int i = 1; i <= ConteoServidor::kMaxCriterios; ++i) {
        llave.append(ctNivel(i));
    }
    return llave;
}

TableCatalog ctCreaCatalogo()
{
    TableCatalog catalog;
    TableDef conteo = tablaDef("CONTEO", ctColumnasGuardadas(), ctLlave());
    conteo.orderBy = ctLlave().join(QStringLiteral(", "));
    catalog.add(conteo);
    return catalog;
}

// The budget as the screens read it: the stored columns with the real count, the vacancies and
// the excess computed from the employees by the criteria in force. The computed columns stay
// writable in the client's data set (its totals write them) but the server never stores them.
TableDef ctConCalculos(const QStringList &columnas)
{
    // This is a copy, so the computed columns added below never reach the shared catalogue, which
    // the save also passes to DeltaRequest::apply.
    TableDef def = ConteoServidor::catalogo().table(QStringLiteral("CONTEO"));
    QString condiciones;
    for (int i = 0; i < columnas.size(); ++i) {
        // With CB_NIVEL1 and CB_PUESTO in force, a row counts the employees whose CB_NIVEL1 equals
        // its CT_NIVEL_1 and whose CB_PUESTO equals its CT_NIVEL_2; null and empty match each
        // other. Without criteria there is no condition, and a row counts all the active
        // employees. The column names go into the SQL as text, so they must come from
        // columnaCriterio.
        condiciones += QStringLiteral(" AND COALESCE(E.%1, '') = COALESCE(CONTEO.%2, '')")
                           .arg(columnas.at(i), ctNivel(i + 1));
    }
    const QString real =
        QStringLiteral("(SELECT COUNT(*) FROM EMPLEADO E WHERE E.CB_ACTIVO = 'S'%1)").arg(condiciones);
    const QString cuantos = QStringLiteral("COALESCE(CONTEO.CT_CUANTOS, 0)");
    // A budget of 5 with 3 real employees gives 2 vacancies and no excess; 3 with 5 gives no
    // vacancies and an excess of 2. A null budget counts as 0.
    const QString vacantes = QStringLiteral("(CASE WHEN %1 > %2 THEN %1 - %2 ELSE 0 END)").arg(cuantos, real);
    const QString excedente =
        QStringLiteral("(CASE WHEN %2 > %1 THEN %2 - %1 ELSE 0 END)").arg(cuantos, real);
    const auto calculada = [](const char *nombre, const QString &fuente) {
        return columna(nombre, FieldType::Integer, 0, false, fuente, false);
    };
    auto despues = def.columns.begin() + ConteoServidor::kMaxCriterios + 1;
    def.columns.insert(despues, {calculada("CT_REAL", real), calculada("CT_VACANTES", vacantes),
                                 calculada("CT_EXCEDENTE", excedente)});
    return def;
}

class ConteoHandlers final
{
public:
    ConteoHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getConteo(OperationCall &call, JsonWriter &out)
    {
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DeltaRequest::writePacket(out, lee(db, call.operationName));
    }

    void grabaConteo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBitsGrabar(m_rights, call, ConteoServidor::kDerechoConteo, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Built before the transaction starts, so a setting that names no criterion stops the save
        // before anything is written.
        const TableDef def = ctConCalculos(ConteoServidor::columnasEnVigor(db));
        DeltaOptions options;
        options.database = call.empresa;
        options.inTransaction = true;
        SqlTransaction transaction(db);
        DeltaResult result;
        if (delta.fields.empty()) {
            result = DeltaRequest::apply(db, ConteoServidor::catalogo(), def, delta, options);
        } else {
            // The user and the empty codes are set on the packet first, because the check and the
            // apply below both work on this same delta.
            DeltaRequest::marcaUsuario(delta, call.session->usuario);
            codigosVacios(delta);
            const int fCuantos = campoDelPaquete(delta, "CT_CUANTOS");
            result = DeltaRequest::applyExcept(
                delta,
                [&](ColumnStore::Slot s) -> QString {
                    // A deleted row is not checked, so its budget cannot keep it from being
                    // removed.
                    if (delta.status[s] == DeltaStatus::Deleted) {
                        return QString();
                    }
                    // A missing value counts as 0 and passes; -1 returns the message, and an empty
                    // text means that the row is accepted.
                    return enteroDelPaquete(delta, fCuantos, s).value_or(0) < 0 ? kCtPresupuestoNegativo
                                                                                : QString();
                },
                [&](const PacketContent &parte) {
                    return DeltaRequest::apply(db, ConteoServidor::catalogo(), def, parte, options);
                });
        }
        // Committed before the answer is written, also when result counts refused rows. An
        // exception raised earlier skips this line.
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(result.errorCount);
        out.name(QLatin1String("oNewConteo"));
        // Read again after the commit, so the client gets the real count, vacancies and excess
        // that go with the new budget.
        DeltaRequest::writePacket(out, lee(db, call.operationName));
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, result);
        out.endObject();
    }

private:
    static QByteArray lee(const QSqlDatabase &db, const QString &operationName)
    {
        TableRead read;
        read.operationName = operationName;
        return DataSetOperations::readTable(db, ctConCalculos(ConteoServidor::columnasEnVigor(db)), read);
    }

    // A code that the client left null is an empty code: the key never holds a null. The
    // original of a modified row keeps what it came with, so the optimistic check still
    // compares with the stored row.
    static void codigosVacios(PacketContent &delta)
    {
        // With two criteria in force a client may leave CT_NIVEL_3 to CT_NIVEL_5 null in a new
        // row; they become empty text here. A code column that the packet does not carry is
        // skipped.
        for (int i = 1; i <= ConteoServidor::kMaxCriterios; ++i) {
            const int campo = campoDelPaquete(delta, ctNivel(i));
            if (campo < 0) {
                continue;
            }
            for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
                if (delta.status[s] == DeltaStatus::Inserted && delta.rows.isNull(campo, s)) {
                    delta.rows.setBytes(campo, s, std::string_view());
                }
            }
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &ConteoServidor::catalogo()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TableCatalog catalog = ctCreaCatalogo();
    return catalog;
}

QString ConteoServidor::columnaCriterio(int criterio)
{
    switch (criterio) {
    case 1:
        return QStringLiteral("CB_PUESTO");
    case 2:
        return QStringLiteral("CB_TURNO");
    case 3:
        return QStringLiteral("CB_CLASIFI");
    case 4:
        return QStringLiteral("CB_NIVEL0");
    default:
        break;
    }
    if (criterio >= 5 && criterio <= 13) {
        // Criterion 5 gives CB_NIVEL1 and 13 gives CB_NIVEL9. The empty text for other values is
        // how columnasEnVigor recognises a wrong setting.
        return QStringLiteral("CB_NIVEL%1").arg(criterio - 4);
    }
    return QString();
}

QStringList ConteoServidor::columnasEnVigor(const QSqlDatabase &db)
{
    QStringList columnas;
    for (int i = 0; i < kMaxCriterios; ++i) {
        const QVariant v =
            sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                      {kGlobalPrimerCriterio + i});
        const QString texto = v.toString().trimmed();
        bool ok = true;
        // A missing or blank setting counts as 0. "abc", "-1" and "14" raise the Error below.
        const int criterio = texto.isEmpty() ? 0 : texto.toInt(&ok);
        if (!ok || criterio < 0 || (criterio > 0 && columnaCriterio(criterio).isEmpty())) {
            throw Error(QString::fromUtf8("El criterio #%1 del presupuesto de personal no es válido: %2")
                            .arg(i + 1)
                            .arg(texto.left(20)));
        }
        if (criterio == 0) {
            // Settings 5, 0, 3 give CB_NIVEL1 alone: the third is neither read nor checked. This
            // keeps the list without gaps, so position i matches CT_NIVEL_(i + 1).
            break;
        }
        columnas.append(columnaCriterio(criterio));
    }
    return columnas;
}

QStringList ConteoServidor::columnasGuardadas(const QSqlDatabase &db)
{
    // Unlike columnasEnVigor, this returns five texts without checking them or stopping at a 0.
    // Blank and missing settings both become "0", so going from one to the other does not look
    // like a change of criteria.
    QStringList valores;
    for (int i = 0; i < kMaxCriterios; ++i) {
        const QString texto =
            sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                      {kGlobalPrimerCriterio + i})
                .toString()
                .trimmed();
        valores.append(texto.isEmpty() ? QStringLiteral("0") : texto);
    }
    return valores;
}

void ConteoServidor::borraPresupuesto(const QSqlDatabase &db)
{
    // Opens no transaction of its own; the caller's must cover both this and the new settings.
    sqlExec(db, QStringLiteral("DELETE FROM CONTEO"));
}

std::vector<OperationRow> ConteoServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    FilasDeHandlers<ConteoHandlers> filas(std::make_shared<ConteoHandlers>(storage, rights));
    filas.agrega("GetConteo", Acceso::ConDerecho, kDerechoConteo, &ConteoHandlers::getConteo);
    // The save checks the bits of the changes it carries.
    filas.agrega("GrabaConteo", Acceso::ConSesion, 0, &ConteoHandlers::grabaConteo);
    return filas.filas();
}

} // namespace cardo
