#include "appserver/catalogos/demo_perfiles.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

namespace cardo {

void DemoPerfiles::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM DESC_TIPO")).toInt() > 0) {
        return;
    }
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    SqlTransaction transaction(base);
    const struct
    {
        const char *codigo;
        const char *nombre;
        int orden;
    } secciones[] = {
        {"FUN", "Funciones del puesto", 1},
        {"RES", "Responsabilidades", 2},
        {"EQU", "Equipo y herramientas", 3},
    };
    for (const auto &s : secciones) {
        sqlExec(base,
                QStringLiteral("INSERT INTO DESC_TIPO (DT_CODIGO, DT_NOMBRE, DT_ORDEN) VALUES (?, ?, ?)"),
                {texto(s.codigo), texto(s.nombre), s.orden});
    }
    const struct
    {
        const char *seccion;
        int orden;
        const char *titulo;
        const char *campo;
        int control;
        int limite;
        const char *valores;
    } campos[] = {
        {"FUN", 1, "Función", "DP_TEXT_01", 0, 80, ""},
        {"FUN", 2, "Detalle de la función", "DP_MEMO_01", 1, 0, ""},
        {"RES", 1, "Responsabilidad", "DP_TEXT_01", 0, 80, ""},
        {"RES", 2, "Nivel de responsabilidad", "DP_TEXT_02", 4, 0, "Alto,Medio,Bajo"},
        {"EQU", 1, "Equipo", "DP_TEXT_01", 0, 60, ""},
        {"EQU", 2, "Horas por semana", "DP_NUME_01", 2, 0, ""},
        {"EQU", 3, "Fecha de certificación", "DP_FECH_01", 3, 0, ""},
    };
    for (const auto &c : campos) {
        sqlExec(base,
                QStringLiteral("INSERT INTO DESC_FLD (DT_CODIGO, DF_ORDEN, DF_TITULO, DF_CAMPO, DF_CONTROL, "
                               "DF_LIMITE, DF_VALORES) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {texto(c.seccion), c.orden, texto(c.titulo), texto(c.campo), c.control, c.limite,
                 texto(c.valores)});
    }
    const struct
    {
        const char *puesto;
        const char *descripcion;
        const char *objetivo;
        int estudio;
        int experiencia;
        int edadMin;
        int edadMax;
        const char *sexo;
    } perfiles[] = {
        {"SUP", "Coordina las líneas de producción de su turno y al personal operativo a su cargo.",
         "Cumplir el programa de producción con la calidad y la seguridad establecidas.", 4, 3, 25, 50, ""},
        {"OPE", "Opera la maquinaria de la línea asignada según las instrucciones de trabajo.",
         "Producir las piezas del turno sin defectos ni accidentes.", 2, 1, 18, 45, ""},
    };
    for (const auto &p : perfiles) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {texto(p.puesto)})
                 .isValid()) {
            continue;
        }
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PERFIL (PU_CODIGO, PF_FECHA, PF_CONTRL1, PF_DESCRIP, PF_OBJETIV, "
                    "PF_POSTING, PF_ESTUDIO, PF_EXP_PTO, PF_EDADMIN, PF_EDADMAX, PF_SEXO) VALUES (?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {texto(p.puesto), QDate(year, 1, 15), texto("RH-PP-01"), texto(p.descripcion),
                 texto(p.objetivo), texto(" "), p.estudio, p.experiencia, p.edadMin, p.edadMax,
                 texto(p.sexo)});
    }
    const struct
    {
        const char *puesto;
        const char *seccion;
        int orden;
        const char *texto1;
        const char *texto2;
        const char *memo;
        double numero;
    } descripciones[] = {
        {"SUP", "FUN", 1, "Asignar al personal a las líneas de producción", "", "Al inicio de cada turno.",
         0},
        {"SUP", "FUN", 2, "Revisar los indicadores de producción", "", "Eficiencia, merma y paros.", 0},
        {"SUP", "RES", 1, "Seguridad del personal a su cargo", "Alto", "", 0},
        {"SUP", "RES", 2, "Cumplimiento del programa de producción", "Alto", "", 0},
        {"SUP", "EQU", 1, "Sistema de control de producción", "", "", 10},
        {"OPE", "FUN", 1, "Operar la prensa de estampado", "", "Según la hoja de instrucciones.", 0},
        {"OPE", "RES", 1, "Calidad de las piezas producidas", "Medio", "", 0},
        {"OPE", "EQU", 1, "Prensa de estampado de 200 toneladas", "", "", 40},
    };
    for (const auto &d : descripciones) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM PERFIL WHERE PU_CODIGO = ?"), {texto(d.puesto)})
                 .isValid()) {
            continue;
        }
        sqlExec(
            base,
            QStringLiteral("INSERT INTO DESC_PTO (PU_CODIGO, DT_CODIGO, DP_ORDEN, DP_TEXT_01, DP_TEXT_02, "
                           "DP_MEMO_01, DP_NUME_01) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {texto(d.puesto), texto(d.seccion), d.orden, texto(d.texto1), texto(d.texto2), texto(d.memo),
             d.numero});
    }
    transaction.commit();
}

} // namespace cardo
