#pragma once

#include "foundation/currency.h"

#include <QString>

namespace cardo {

// The values a new employee starts with, as the company's global settings give them.
struct EmpDefault final
{
    QString ciudad;
    QString estado;
    QString municipio;
    bool checa = false;
    QString nacion;
    QString sexo;
    QString credencial;
    QString estadoCivil;
    QString viveEn;
    QString viveCon;
    QString medioTransporte;
    QString estudio;
    bool autoSal = false;
    QString zonaGeografica;
    QString patron;
    Currency salario;
    QString contrato;
    QString puesto;
    QString clasifi;
    QString turno;
    QString tablaSS;
    QString nivel[9]; // Nivel1 to Nivel9
    bool siguiente = false;
    QString banco;
    int regimen = 0;
};

} // namespace cardo
