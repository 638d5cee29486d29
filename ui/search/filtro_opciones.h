#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "ui/search/diccion_record.h"

#include <QString>

#include <functional>

namespace cardo {

// One condition of the filter builder: the field it filters and what the user chose for it.
struct FiltroOpciones final
{
    int entidad = 0;
    QString tabla;
    QString formula;
    QString titulo;
    QString tituloCorto;
    TipoGlobal tipoCampo = TipoGlobal::tgTexto;
    bool calculado = false;
    TipoRango tipoRango = TipoRango::rNinguno;
    int numero = -1;     // the entity or fixed list of the codes
    int valorActivo = 0; // the active-value kind, 0 none
    TipoRangoActivo tipoRangoActivo = TipoRangoActivo::raTodos;
    QString rangoInicial;
    QString rangoFinal;
    QString lista; // comma-separated codes
    DateTime fechaInicial;
    DateTime fechaFinal;
    int posicion = 0; // yes/no: 0 yes, 1 no, 2 both

    // Copies the field's data from a dictionary record, and its range kind and value choice.
    void asignaDiccionCampo(const DiccionRecord &campo);

    // The condition text of the item, in the formula language (dates as "dd/mm/yyyy" between
    // double quotes); empty for no condition. valorActivo gives the session's active value of a
    // kind. Raises an Error for a blank free condition, an undefined active value or letters in a
    // numeric list.
    QString toSQL(const std::function<QString(int tipo)> &valorActivoDe, DateTime fechaDefault) const;
};

} // namespace cardo
