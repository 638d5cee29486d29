/*
 * Builds a small job valuation for one company, from the templates down to the points of two
 * valued positions, inside one transaction. Templates, factors, subfactors and levels go in from
 * parent to child, linked by template number and order and not by their text codes. The valuations
 * come after the levels because their points are looked up there, and the totals are then summed
 * from the stored points. Positions are read from PUESTO, which must be filled beforehand for the
 * valuations to appear.
 */
#include "appserver/catalogos/demo_valuacion.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

// The numeric table that turns points into grades; the demo has none of its own (the other
// modules' tests count the demo's numeric tables): a company makes its own.
constexpr int kDemoValTablaGrados = 90;

} // namespace

void DemoValuacion::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // A single template of the company's own is enough to leave all the valuation tables
    // untouched.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM VALPLANT")).toInt() > 0) {
        return;
    }
    // Turns the UTF-8 literals into bindable values, so that the accents in names and descriptions
    // survive.
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    const QString inicio = QDate(year, 1, 1).toString(Qt::ISODate);
    SqlTransaction transaction(base);
    // Both rows share one INSERT, so the values run through template 1 and then template 2, five
    // for each. The template number and the status are written in the SQL itself: 1 for the
    // released template, 0 for the one in design.
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO VALPLANT (VL_CODIGO, VL_NOMBRE, VL_COMENTA, VL_FECHA, VL_STATUS, VL_TAB_PTS, "
                "VL_INGLES) VALUES (1, ?, ?, ?, 1, ?, ?), (2, ?, ?, ?, 0, ?, ?)"),
            {texto("Plantilla general de puestos"),
             texto("Valuación por puntos de los puestos operativos y de supervisión."), inicio,
             kDemoValTablaGrados, texto("General job template"), texto("Plantilla de mandos medios"),
             texto("En revisión por Recursos Humanos."), QDate(year, 3, 1).toString(Qt::ISODate),
             kDemoValTablaGrados, texto("Middle management template")});
    const struct
    {
        int plantilla;
        // Starts again at 1 in each template; the subfactors point to their factor by this number.
        int orden;
        const char *codigo;
        const char *nombre;
        const char *descripcion;
    } factores[] = {
        {1, 1, "CON", "Conocimientos", "Lo que el puesto exige saber: estudios y experiencia."},
        {1, 2, "RES", "Responsabilidad", "Por personas, recursos y resultados a su cargo."},
        {1, 3, "ESF", "Esfuerzo", "Esfuerzo físico y mental que el puesto demanda."},
        {2, 1, "LID", "Liderazgo", "Conducción de equipos de trabajo."},
    };
    for (const auto &f : factores) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO VALFACTOR (VL_CODIGO, VF_ORDEN, VF_CODIGO, VF_NOMBRE, VF_DESCRIP) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {f.plantilla, f.orden, texto(f.codigo), texto(f.nombre), texto(f.descripcion)});
    }
    const struct
    {
        int plantilla;
        // Runs through the whole template and does not restart with each factor: SUP is subfactor
        // 3 of template 1 though it is the first of factor 2. The levels and the answers use this
        // number.
        int orden;
        const char *codigo;
        const char *nombre;
        // The orden of the parent factor within the same template, so 2 means Responsabilidad in
        // template 1.
        int factor;
        const char *descripcion;
    } subfactores[] = {
        {1, 1, "ESC", "Escolaridad", 1, "Nivel de estudios que el puesto requiere."},
        {1, 2, "EXP", "Experiencia", 1, "Tiempo de práctica previa en funciones similares."},
        {1, 3, "SUP", "Supervisión ejercida", 2, "Personas que dependen del puesto."},
        {1, 4, "MAN", "Manejo de recursos", 2, "Equipo, materiales y dinero a su cargo."},
        {1, 5, "FIS", "Esfuerzo físico", 3, "Cargas, posturas y desplazamientos."},
        {2, 1, "EQU", "Tamaño del equipo", 1, "Personas a cargo directo."},
    };
    for (const auto &s : subfactores) {
        sqlExec(base,
                QStringLiteral("INSERT INTO VALSUBFAC (VL_CODIGO, VS_ORDEN, VS_CODIGO, VS_NOMBRE, VF_ORDEN, "
                               "VS_DESCRIP) VALUES (?, ?, ?, ?, ?, ?)"),
                {s.plantilla, s.orden, texto(s.codigo), texto(s.nombre), s.factor, texto(s.descripcion)});
    }
    const struct
    {
        int plantilla;
        // The orden of the subfactor that the level belongs to, within the same template.
        int subfactor;
        int orden;
        const char *codigo;
        const char *nombre;
        // Rises with orden within each scale. It may be 0 for a real answer, as in "Sin personal a
        // cargo", so zero points do not mean an unanswered subfactor.
        double puntos;
        int color;
    } niveles[] = {
        {1, 1, 1, "SEC", "Secundaria", 20, 0xC8E6C9},
        {1, 1, 2, "BAC", "Bachillerato o técnico", 45, 0xA5D6A7},
        {1, 1, 3, "LIC", "Licenciatura", 80, 0x66BB6A},
        {1, 2, 1, "E1", "Menos de un año", 15, 0xBBDEFB},
        {1, 2, 2, "E2", "De uno a tres años", 40, 0x90CAF9},
        {1, 2, 3, "E3", "Más de tres años", 70, 0x42A5F5},
        {1, 3, 1, "S0", "Sin personal a cargo", 0, 0xFFF9C4},
        {1, 3, 2, "S1", "Hasta diez personas", 50, 0xFFF176},
        {1, 3, 3, "S2", "Más de diez personas", 90, 0xFDD835},
        {1, 4, 1, "M1", "Herramienta de mano", 20, 0xFFE0B2},
        {1, 4, 2, "M2", "Maquinaria de la línea", 45, 0xFFB74D},
        {1, 4, 3, "M3", "Línea completa y presupuesto", 75, 0xFB8C00},
        {1, 5, 1, "F1", "Ligero", 10, 0xE1BEE7},
        {1, 5, 2, "F2", "Moderado", 30, 0xBA68C8},
        {1, 5, 3, "F3", "Pesado", 50, 0x8E24AA},
        {2, 1, 1, "Q1", "Hasta cinco personas", 30, 0},
        {2, 1, 2, "Q2", "Más de cinco personas", 60, 0},
    };
    for (const auto &n : niveles) {
        sqlExec(base,
                QStringLiteral("INSERT INTO VALNIVEL (VL_CODIGO, VS_ORDEN, VN_ORDEN, VN_CODIGO, VN_NOMBRE, "
                               "VN_PUNTOS, VN_COLOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {n.plantilla, n.subfactor, n.orden, texto(n.codigo), texto(n.nombre), n.puntos, n.color});
    }
    // The supervisor's valuation answers every subfactor; the operator's three of five.
    const struct
    {
        int folio;
        const char *puesto;
        int mes;
        int status;
        // The level chosen for each subfactor of template 1, by position: the first entry answers
        // subfactor 1. A 0 means not answered, so level orders must start at 1.
        int cuales[5];
        const char *comentario;
    } valuaciones[] = {
        {1, "SUP", 2, 1, {2, 3, 2, 3, 1}, "Valuación anual del puesto de supervisión."},
        {2, "OPE", 4, 0, {2, 1, 0, 2, 0}, "Pendiente de revisar con el jefe de producción."},
    };
    for (const auto &v : valuaciones) {
        // A position that the company does not have is passed over with its valuation and its
        // points. If it is the supervisor's, the grade update at the end finds no row and changes
        // nothing.
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {texto(v.puesto)})
                 .isValid()) {
            continue;
        }
        // The valuation is dated the 15th and its period runs from the 1st to the 28th, a day that
        // exists in February of any year.
        const QString fecha = QDate(year, v.mes, 15).toString(Qt::ISODate);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO VALUACION (VP_FOLIO, VL_CODIGO, PU_CODIGO, US_CODIGO, VP_FECHA, "
                    "VP_FEC_INI, VP_FEC_FIN, VP_STATUS, VP_COMENTA) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?)"),
                {v.folio, texto(v.puesto), fecha, QDate(year, v.mes, 1).toString(Qt::ISODate),
                 QDate(year, v.mes, 28).toString(Qt::ISODate), v.status, texto(v.comentario)});
        // Writes five rows even when answers are missing, so that the unanswered subfactors are on
        // record too. Subfactor 2 of the supervisor has level 3 and takes 70 points from VALNIVEL;
        // a level 0 matches no row there and COALESCE makes it 0.
        for (int s = 0; s < 5; ++s) {
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO VALPUNTOS (VP_FOLIO, VT_ORDEN, VT_CUAL, VT_PUNTOS) VALUES (?, ?, ?, "
                        "COALESCE((SELECT VN_PUNTOS FROM VALNIVEL WHERE VL_CODIGO = 1 AND VS_ORDEN = ? "
                        "AND VN_ORDEN = ?), 0))"),
                    {v.folio, s + 1, v.cuales[s], s + 1, v.cuales[s]});
        }
        // Counts the answers by VT_CUAL and not by points, so that a level worth 0 still counts.
        // The supervisor gets 45 + 70 + 50 + 75 + 10 = 250 points with 5 answers, the operator 45
        // + 15 + 45 = 105 with 3. The folio is bound three times, once for each placeholder.
        sqlExec(base,
                QStringLiteral("UPDATE VALUACION SET VP_PUNTOS = (SELECT SUM(VT_PUNTOS) FROM VALPUNTOS WHERE "
                               "VP_FOLIO = ? AND VT_CUAL <> 0), VP_NUM_FIN = (SELECT COUNT(*) FROM VALPUNTOS "
                               "WHERE VP_FOLIO = ? AND VT_CUAL <> 0) WHERE VP_FOLIO = ?"),
                {v.folio, v.folio, v.folio});
    }
    // The finished valuation carries its grade: 250 points fall in grade 3.
    sqlExec(base, QStringLiteral("UPDATE VALUACION SET VP_GRADO = 3 WHERE VP_FOLIO = 1"));
    // The grade above is a fixed number that goes with the 250 points; a change to the
    // supervisor's answers or to the levels' points calls for checking it again.
    transaction.commit();
}

} // namespace cardo
