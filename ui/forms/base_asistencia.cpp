/*
 * Adds a card check to the deletion and modification rights of two base screens: each override
 * asks its base class first and calls the gate only when that agrees, so a refusal by the base
 * keeps its own message.
 */
#include "ui/forms/base_asistencia.h"

#include "ui/data/data_source.h"

namespace cardo {

namespace {

// Without a data source a gate that is set is still called, with a null row.
bool asisPuerta(const PuertaTarjeta &puerta, DataSource *fuente, QString &mensaje)
{
    return !puerta || puerta(fuente != nullptr ? fuente->dataSet() : nullptr, mensaje);
}

} // namespace

BaseAsisConsulta::BaseAsisConsulta(PuertaTarjeta puerta, QWidget *parent)
    : BaseGridLectura(parent)
    , m_puerta(std::move(puerta))
{}

bool BaseAsisConsulta::puedeBorrar(QString &mensaje) const
{
    return BaseGridLectura::puedeBorrar(mensaje) && asisPuerta(m_puerta, dataSource(), mensaje);
}

BaseAsisEdicion::BaseAsisEdicion(PuertaTarjeta puerta, QWidget *parent)
    : BaseEdicion(parent)
    , m_puerta(std::move(puerta))
{}

bool BaseAsisEdicion::puedeBorrar(QString &mensaje) const
{
    return BaseEdicion::puedeBorrar(mensaje) && asisPuerta(m_puerta, dataSource(), mensaje);
}

bool BaseAsisEdicion::puedeModificar(QString &mensaje) const
{
    return BaseEdicion::puedeModificar(mensaje) && asisPuerta(m_puerta, dataSource(), mensaje);
}

} // namespace cardo
