/*
 * Keeps groups of system settings as rows of SISTEMA_VALOR, one text per element, and exchanges
 * them with callers as variant arrays. A group's table of kinds fixes how many elements it has and
 * how each is converted. The public getters go through sysetRead(), which queries the database on
 * each call and fills gaps with defaults; the setters go through sysetWrite(), which checks the
 * whole array and then stores it in one transaction. SystemSettings holds only a reference to the
 * storage, which must outlive it.
 */
#include "appserver/core/system_settings.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <span>

namespace cardo {

namespace {

enum class SysetKind { Integer, Text, Boolean, Float };

// An element's position in kinds is its SV_INDICE in the table, and nombre is the key of its rows:
// changing either leaves stored values unread or read as another element.
struct SysetGroup
{
    const char *nombre; // SV_GRUPO
    const char *titulo; // for messages
    std::span<const SysetKind> kinds;
};

// The order is a contract with the stored rows and with reglasSeguridad(), which picks elements by
// position. New elements belong at the end; one put in the middle would shift the meaning of those
// after it.
constexpr SysetKind kSysetSeguridad[] = {SysetKind::Integer, SysetKind::Integer, SysetKind::Integer,
                                         SysetKind::Integer, SysetKind::Integer, SysetKind::Integer,
                                         SysetKind::Integer, SysetKind::Integer, SysetKind::Integer};
constexpr SysetKind kSysetNotificacion[] = {SysetKind::Boolean, SysetKind::Text,   SysetKind::Integer,
                                            SysetKind::Integer, SysetKind::Text,   SysetKind::Text,
                                            SysetKind::Boolean, SysetKind::Integer};
constexpr SysetKind kSysetCorreos[] = {SysetKind::Text,    SysetKind::Text,    SysetKind::Text,
                                       SysetKind::Integer, SysetKind::Boolean, SysetKind::Float};
constexpr SysetKind kSysetBloqueo[] = {SysetKind::Boolean};

const SysetGroup kSysetGroupSeguridad{"SEGURIDAD", "seguridad", kSysetSeguridad};
const SysetGroup kSysetGroupNotificacion{"NOTIFICACION", "notificación de advertencias", kSysetNotificacion};
const SysetGroup kSysetGroupCorreos{"SERVICIOCORREOS", "servicio de reportes por correo", kSysetCorreos};
const SysetGroup kSysetGroupBloqueo{"BLOQUEO", "bloqueo del sistema", kSysetBloqueo};

OleVariant sysetDefault(const SysetGroup &group, int index)
{
    // Groups are told apart by address, so they must be passed by reference; a copy would miss
    // this case and get 0 instead of 25.
    if (&group == &kSysetGroupNotificacion && index == 2) {
        return OleVariant(25);
    }
    switch (group.kinds[std::size_t(index)]) {
    case SysetKind::Integer:
        return OleVariant(0);
    case SysetKind::Text:
        return OleVariant(QString());
    case SysetKind::Boolean:
        return OleVariant(false);
    case SysetKind::Float:
        return OleVariant(0.0);
    }
    return {};
}

// Lenient, unlike sysetToText(): a stored text that is not a number reads as 0, and any Boolean
// text other than "S" reads as false.
OleVariant sysetFromText(SysetKind kind, const QString &text)
{
    switch (kind) {
    case SysetKind::Integer:
        return OleVariant(text.toInt());
    case SysetKind::Text:
        return OleVariant(text);
    case SysetKind::Boolean:
        return OleVariant(text == QLatin1String("S"));
    case SysetKind::Float:
        return OleVariant(text.toDouble());
    }
    return {};
}

// The stored text of an element, converted to its kind; a value that the kind cannot take
// raises the conversion's Error.
QString sysetToText(SysetKind kind, const OleVariant &value)
{
    switch (kind) {
    case SysetKind::Integer:
        return QString::number(value.toInt());
    case SysetKind::Text:
        return value.toString();
    case SysetKind::Boolean:
        return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case SysetKind::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            throw ConversionError(QStringLiteral("el número no es finito"));
        }
        // Seventeen significant digits bring any double back unchanged: 0.1 is stored as
        // 0.10000000000000001 and reads as 0.1 again.
        return QString::number(number, 'g', 17);
    }
    }
    return {};
}

OleVariant sysetRead(ServerStorage &storage, const SysetGroup &group)
{
    QHash<int, QString> stored;
    QSqlQuery query = sqlExec(
        storage.sistema(), QStringLiteral("SELECT SV_INDICE, SV_VALOR FROM SISTEMA_VALOR WHERE SV_GRUPO = ?"),
        {QString::fromLatin1(group.nombre)});
    while (query.next()) {
        stored.insert(query.value(0).toInt(), query.value(1).toString());
    }
    const int count = int(group.kinds.size());
    OleVariant values = OleVariant::createArray(0, count - 1);
    for (int i = 0; i < count; ++i) {
        const auto it = stored.constFind(i);
        // A missing row takes its default, so a group never saved still gives a full array. Rows
        // whose index is outside the group are ignored.
        values.setAt(i, it == stored.constEnd() ? sysetDefault(group, i)
                                                : sysetFromText(group.kinds[std::size_t(i)], *it));
    }
    return values;
}

void sysetWrite(ServerStorage &storage, const SysetGroup &group, const OleVariant &values, bool noNegativos)
{
    const int count = int(group.kinds.size());
    const QString titulo = QString::fromUtf8(group.titulo);
    // Any lower bound will do, as only the count matters: for nine elements both 0..8 and 1..9
    // pass, and element i is read at lowBound() + i.
    if (!values.isArray() || values.dimCount() != 1 || values.highBound() - values.lowBound() + 1 != count) {
        throw Error(
            QStringLiteral("Los valores de %1 deben ser un arreglo de %2 elementos").arg(titulo).arg(count));
    }
    // Every element is converted before the transaction opens, so an invalid one leaves the stored
    // group untouched and does not hold up other writers.
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        const SysetKind kind = group.kinds[std::size_t(i)];
        try {
            const OleVariant value = values.at(values.lowBound() + i);
            if (noNegativos && kind == SysetKind::Integer && value.toInt() < 0) {
                throw ConversionError(QStringLiteral("no puede ser negativo"));
            }
            texts.append(sysetToText(kind, value));
        } catch (const Error &error) {
            // The number shown counts from 0, whatever the array's lower bound. The title and the
            // inner message go in with one arg() call, so a "%1" inside either is not replaced.
            throw Error(QStringLiteral("El elemento %1 de los valores de %2 no es válido: %3")
                            .arg(i)
                            .arg(titulo, error.message()));
        }
    }
    const QSqlDatabase db = storage.sistema();
    SqlTransaction transaction(db);
    // The upsert covers both the first save and later ones. If a statement throws, the
    // transaction's destructor undoes the rows already written.
    for (int i = 0; i < count; ++i) {
        sqlExec(
            db,
            QStringLiteral("INSERT INTO SISTEMA_VALOR (SV_GRUPO, SV_INDICE, SV_VALOR) VALUES (?, ?, ?) "
                           "ON CONFLICT (SV_GRUPO, SV_INDICE) DO UPDATE SET SV_VALOR = excluded.SV_VALOR"),
            {QString::fromLatin1(group.nombre), i, texts.at(i)});
    }
    transaction.commit();
}

} // namespace

SystemSettings::SystemSettings(ServerStorage &storage)
    : m_storage(storage)
{}

OleVariant SystemSettings::seguridad()
{
    return sysetRead(m_storage, kSysetGroupSeguridad);
}

ReglasSeguridad SystemSettings::reglasSeguridad()
{
    // One read supplies all nine rules, so they come from the same query. The positions 0 to 8
    // follow kSysetSeguridad.
    const OleVariant values = seguridad();
    ReglasSeguridad reglas;
    reglas.passwordExpiracion = values.at(0).toInt();
    reglas.passwordLongitud = values.at(1).toInt();
    reglas.passwordIntentos = values.at(2).toInt();
    reglas.inactividad = values.at(3).toInt();
    reglas.timeOut = values.at(4).toInt();
    reglas.passwordLetras = values.at(5).toInt();
    reglas.passwordDigitos = values.at(6).toInt();
    reglas.passwordLog = values.at(7).toInt();
    reglas.usuarioTareasAutomaticas = values.at(8).toInt();
    return reglas;
}

OleVariant SystemSettings::notificacionAdvertencia()
{
    return sysetRead(m_storage, kSysetGroupNotificacion);
}

OleVariant SystemSettings::servicioReportesCorreos()
{
    return sysetRead(m_storage, kSysetGroupCorreos);
}

void SystemSettings::setSeguridad(const OleVariant &valores)
{
    sysetWrite(m_storage, kSysetGroupSeguridad, valores, true);
}

void SystemSettings::setNotificacionAdvertencia(const OleVariant &valores)
{
    sysetWrite(m_storage, kSysetGroupNotificacion, valores, false);
}

void SystemSettings::setServicioReportesCorreos(const OleVariant &valores)
{
    sysetWrite(m_storage, kSysetGroupCorreos, valores, false);
}

bool SystemSettings::sistemaBloqueado()
{
    // With no row stored the default is false, so a new database starts unblocked.
    return sysetRead(m_storage, kSysetGroupBloqueo).at(0).toBool();
}

void SystemSettings::setSistemaBloqueado(bool bloqueado)
{
    sysetWrite(m_storage, kSysetGroupBloqueo, varArrayOf({OleVariant(bloqueado)}), false);
}

} // namespace cardo
