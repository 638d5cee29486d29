#include "imss/borrador_sua.h"

#include "foundation/error.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <utility>
#include <vector>

namespace cardo {

namespace {

// The movement types whose rows leave SUA with the employer's movements.
const char *const kBorradorTiposMovimiento[] = {"02", "07", "08", "09", "11", "12",
                                                "15", "16", "17", "18", "19", "20"};

// One statement with its values bound in order; raises with the database's message.
class BorradorSentencia final
{
public:
    BorradorSentencia(QSqlDatabase &db, const QString &sql)
        : m_query(db)
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql)) {
            throw Error(m_query.lastError().text());
        }
    }

    BorradorSentencia &liga(const QVariant &valor)
    {
        m_query.addBindValue(valor);
        return *this;
    }

    QSqlQuery &ejecuta()
    {
        if (!m_query.exec()) {
            throw Error(m_query.lastError().text());
        }
        return m_query;
    }

private:
    QSqlQuery m_query;
};

QString borradorTiposEn()
{
    QStringList marcas;
    for (std::size_t i = 0; i < std::size(kBorradorTiposMovimiento); ++i) {
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("TIP_MOVS IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
}

BorradorSentencia &borradorLigaTipos(BorradorSentencia &s)
{
    for (const char *tipo : kBorradorTiposMovimiento) {
        s.liga(QString::fromLatin1(tipo));
    }
    return s;
}

void borradorEmpleados(QSqlDatabase &db, const QString &patron)
{
    const std::pair<const char *, const char *> tablas[] = {{"ASEGURA", "REG_PATR"},
                                                            {"AFILIACION", "REG_PATR"},
                                                            {"MOVTOS", "REG_PATR"},
                                                            {"INCAPACIDADES", "REG_PAT"}};
    for (const auto &[tabla, columna] : tablas) {
        BorradorSentencia s(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna)));
        s.liga(patron).ejecuta();
    }
}

void borradorMovimientos(QSqlDatabase &db, const BorradoSua &datos)
{
    const QString base = QStringLiteral("REG_PATR = ? AND ") + borradorTiposEn();
    if (datos.borrarMovimientos == BorrarMovimSUA::bsTodo) {
        BorradorSentencia s(db, QStringLiteral("DELETE FROM MOVTOS WHERE ") + base);
        borradorLigaTipos(s.liga(datos.patron)).ejecuta();
        return;
    }
    const QDate inicio(datos.year, datos.mes, 1);
    if (!inicio.isValid()) {
        throw Error(QStringLiteral("El mes %1/%2 no es válido").arg(datos.mes).arg(datos.year));
    }
    const QDate fin = inicio.addMonths(1).addDays(-1);
    {
        BorradorSentencia s(db, QStringLiteral("DELETE FROM MOVTOS WHERE ") + base +
                                    QStringLiteral(" AND FEC_INIC BETWEEN ? AND ? AND TIP_MOVS <> '12'"));
        borradorLigaTipos(s.liga(datos.patron)).liga(inicio).liga(fin).ejecuta();
    }
    // The disabilities that start in the month go whole, in SUA's movements and its own table.
    std::vector<std::pair<QString, QString>> incapacidades;
    {
        BorradorSentencia s(db, QStringLiteral("SELECT NUM_AFIL, FOL_INC FROM MOVTOS WHERE ") + base +
                                    QStringLiteral(" AND FEC_INIC BETWEEN ? AND ? AND TIP_MOVS = '12'"));
        QSqlQuery &q = borradorLigaTipos(s.liga(datos.patron)).liga(inicio).liga(fin).ejecuta();
        while (q.next()) {
            incapacidades.emplace_back(q.value(0).toString(), q.value(1).toString());
        }
    }
    for (const auto &incapacidad : incapacidades) {
        BorradorSentencia movtos(db,
                                 QStringLiteral("DELETE FROM MOVTOS WHERE REG_PATR = ? AND NUM_AFIL = ? AND "
                                                "FOL_INC = ?"));
        movtos.liga(datos.patron).liga(incapacidad.first).liga(incapacidad.second).ejecuta();
        BorradorSentencia inca(db,
                               QStringLiteral("DELETE FROM INCAPACIDADES WHERE REG_PAT = ? AND NUM_AFI = ? "
                                              "AND FOL_INC = ?"));
        inca.liga(datos.patron).liga(incapacidad.first).liga(incapacidad.second).ejecuta();
    }
}

} // namespace

BorradorSua::BorradorSua(Conexion conexion)
    : m_conexion(std::move(conexion))
{}

QString BorradorSua::cadenaConexion(const QString &plantilla, const QString &archivo, const QString &password)
{
    // One pass over the template, so that a "%2" inside the file name stays as it is. A value in
    // braces has its closing braces doubled; one outside braces may hold no character that would
    // end it or open another attribute.
    QString texto;
    for (qsizetype i = 0; i < plantilla.size(); ++i) {
        if (plantilla.at(i) != QLatin1Char('%') || i + 1 >= plantilla.size() ||
            (plantilla.at(i + 1) != QLatin1Char('1') && plantilla.at(i + 1) != QLatin1Char('2'))) {
            texto += plantilla.at(i);
            continue;
        }
        const QString &valor = plantilla.at(i + 1) == QLatin1Char('1') ? archivo : password;
        ++i;
        const bool enLlaves = texto.endsWith(QLatin1Char('{')) && i + 1 < plantilla.size() &&
                              plantilla.at(i + 1) == QLatin1Char('}');
        if (enLlaves) {
            QString doble = valor;
            texto += doble.replace(QLatin1Char('}'), QStringLiteral("}}"));
        } else if (valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('{')) ||
                   valor.contains(QLatin1Char('}'))) {
            throw Error(
                QStringLiteral("La conexión a SUA no admite ';', '{' ni '}' en sus valores sin llaves"));
        } else {
            texto += valor;
        }
    }
    return texto;
}

QString BorradorSua::archivoBaseDatos(const QString &carpeta)
{
    QString ruta = carpeta;
    if (!ruta.endsWith(QLatin1Char('/')) && !ruta.endsWith(QDir::separator())) {
        ruta += QDir::separator();
    }
    return ruta + QStringLiteral("SUA.MDB");
}

void BorradorSua::borrar(const BorradoSua &datos) const
{
    // A blank number would reach every employer's rows in SUA.
    if (datos.patron.trimmed().isEmpty()) {
        throw Error(QString::fromUtf8("El Registro Patronal a borrar en SUA no puede quedar vacío"));
    }
    if (!datos.empleados && datos.borrarMovimientos == BorrarMovimSUA::bsNinguno) {
        return;
    }
    if (!QFileInfo(datos.path).isDir()) {
        throw Error(QStringLiteral("El Directorio %1 No Existe").arg(QDir::toNativeSeparators(datos.path)));
    }
    const QString archivo = archivoBaseDatos(datos.path);
    if (!QFileInfo(archivo).isFile()) {
        throw Error(QStringLiteral("El Archivo De Datos De SUA No Existe"));
    }

    static std::atomic<int> conexiones{0};
    const QString nombre = QStringLiteral("cardo_borrador_sua_%1").arg(++conexiones);
    const auto quita = qScopeGuard([&nombre] { QSqlDatabase::removeDatabase(nombre); });
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
        db.setDatabaseName(cadenaConexion(m_conexion.plantilla, archivo, m_conexion.password));
        if (!db.open()) {
            throw Error(
                QStringLiteral("No se pudo abrir la base de datos de SUA: %1").arg(db.lastError().text()));
        }
        const auto cierra = qScopeGuard([&db] { db.close(); });
        if (!db.transaction()) {
            throw Error(QStringLiteral("La base de datos de SUA no acepta transacciones: %1")
                            .arg(db.lastError().text()));
        }
        bool confirmado = false;
        const auto deshace = qScopeGuard([&db, &confirmado] {
            if (!confirmado) {
                db.rollback();
            }
        });
        if (datos.empleados) {
            borradorEmpleados(db, datos.patron);
        } else {
            borradorMovimientos(db, datos);
        }
        if (!db.commit()) {
            throw Error(
                QStringLiteral("No se pudieron guardar los cambios en SUA: %1").arg(db.lastError().text()));
        }
        confirmado = true;
    }
}

} // namespace cardo
