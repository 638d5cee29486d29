#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

namespace cardo {

// A field of the report data dictionary as the field search gives it; clasifi -1 means none.
struct DiccionRecord final
{
    int clasifi = -1; // DI_CLASIFI: the entity of the field's table; 104 the description of a coded field
    QString tabla;    // DI_TABLA
    QString nombre;   // DI_NOMBRE
    QString titulo;   // DI_TITULO
    int calc = 0;     // DI_CALC
    int ancho = 0;    // DI_ANCHO
    QString mascara;  // DI_MASCARA
    TipoGlobal tfield = TipoGlobal::tgTexto; // DI_TFIELD
    bool orden = false;                      // DI_ORDEN
    QString requier;                         // DI_REQUIER
    int trango = 0;      // DI_TRANGO: 0 free, 1 entity range, 2 fixed list, 3 dates, 4 yes/no
    int numero = 0;      // DI_NUMERO: the entity or fixed list
    int valorac = 0;     // DI_VALORAC: the active-value kind, 0 none
    int rangoac = 0;     // DI_RANGOAC
    QString tcorto;      // DI_TCORTO
    int oper = 0;        // DI_OPER
    QString lookDescrip; // DI_LOOK_DESCRIP

    bool vacio() const { return clasifi == -1; }
};

} // namespace cardo
