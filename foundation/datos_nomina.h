#pragma once

#include "foundation/currency.h"
#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The shift data of an employee's payroll classification, as the payroll server returns it.
struct DatosJornada final
{
    QString codigo;
    int tipoTurno = 0;   // a shift kind, 0 to 255
    int tipoJornada = 0; // a working-day kind, 0 to 255
    quint16 dias = 0;
    Currency jornada;
    Currency dobles;
    Currency domingo;
    QString horarioFestivo;
    bool tieneHorarioFestivo = false;
    Currency diasBase; // not part of the server's reply
};

// An employee's classification as the human-resources server returns it.
struct DatosClasificacion final
{
    QString zonaGeografica;
    QString puesto;
    QString clasificacion;
    QString turno;
    QString patron;
    QString nivel1;
    QString nivel2;
    QString nivel3;
    QString nivel4;
    QString nivel5;
    QString nivel6;
    QString nivel7;
    QString nivel8;
    QString nivel9;
    Currency salario;
    int nomina = 0;
    QString tablaPrestaciones;
};

// An employee's salaries as the human-resources server returns them.
struct DatosSalario final
{
    Currency integrado;
    Currency diario;
    Currency salarioMinimoLey;
};

// Each fills its record from a one-dimensional server array, entry 0 onwards in the record's
// order, each entry converted to its field's type. An array that is missing or too short raises a
// VariantArrayError; an entry that does not convert, or does not fit its field, a ConversionError.
DatosJornada cargaDatosClasifiNomina(const OleVariant &datos);
DatosClasificacion cargaDatosClasificacion(const OleVariant &datos);
DatosSalario cargaDatosSalario(const OleVariant &datos);

} // namespace cardo
