#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

using namespace AsistenciaNumeros;

namespace {

const char *const kAsisTodos[] = {"cdsAsisTarjeta",  "cdsAutorizaciones",      "cdsAsisCalendario",
                                  "cdsChecadas",     "cdsHorarioTemp",         "cdsErrores",
                                  "cdsAutoXAprobar", "cdsClasifiTemp",         "cdsCalendarioEmpleado",
                                  "cdsGridTarjetasPeriodo", "cdsCosteoTransferencias", "cdsCosteoTarjetaLookup"};

QStringList asisMarcados(DmAsistencia &dm)
{
    QStringList marcados;
    for (const char *nombre : kAsisTodos) {
        VelaClientDataSet &ds = dm.dataSet(QString::fromLatin1(nombre));
        if (ds.hayQueRefrescar()) {
            marcados << QString::fromLatin1(nombre);
        }
        ds.resetDataChange();
    }
    return marcados;
}

} // namespace

TEST(DmAsistencia, changeNoticesFlagTheDataSetsOfEachRule)
{
    const struct
    {
        const char *nombre;
        std::vector<int> entidades;
        TipoEstado estado;
        bool registrando;
        QStringList marcados;
    } cases[] = {
        {"ausencia", {kEntidadAusencia}, TipoEstado::stNinguno, false,
         {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsAsisCalendario", "cdsClasifiTemp"}},
        {"empleado", {}, TipoEstado::stEmpleado, false, {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsAsisCalendario"}},
        {"fecha", {}, TipoEstado::stFecha, false, {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsClasifiTemp"}},
        {"periodo", {}, TipoEstado::stPeriodo, false, {}},
        {"checadas", {kEntidadChecadas}, TipoEstado::stNinguno, false, {"cdsAsisTarjeta"}},
        {"transferencias", {kEntidadTransferencias}, TipoEstado::stNinguno, false,
         {"cdsAsisTarjeta", "cdsCosteoTransferencias"}},
        {"nomina", {kEntidadNomina, kEntidadPeriodo}, TipoEstado::stNinguno, false, {}},
        {"ausencia registrando", {kEntidadAusencia}, TipoEstado::stNinguno, true,
         {"cdsAutorizaciones", "cdsAsisCalendario", "cdsClasifiTemp"}},
        {"fecha registrando", {}, TipoEstado::stFecha, true, {"cdsAutorizaciones", "cdsClasifiTemp"}},
        {"checadas registrando", {kEntidadChecadas}, TipoEstado::stNinguno, true, {"cdsAsisTarjeta"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ContextoAsistencia contexto;
        std::vector<int> entidades = c.entidades;
        TipoEstado estado = c.estado;
        std::unique_ptr<DmAsistencia> dm;
        QStringList vistos;
        contexto.abreForma = [&](const QString &) {
            dm->notifyDataChange(entidades, estado);
            vistos = asisMarcados(*dm);
            return true;
        };
        dm = std::make_unique<DmAsistencia>(std::move(contexto));
        if (c.registrando) {
            dm->registraTarjetas(TipoRegTarjeta::eRegistroTarjeta);
        } else {
            dm->notifyDataChange(entidades, estado);
            vistos = asisMarcados(*dm);
        }
        QStringList esperados = c.marcados;
        esperados.sort();
        vistos.sort();
        EXPECT_EQ(vistos, esperados);
    }
}

} // namespace cardo
