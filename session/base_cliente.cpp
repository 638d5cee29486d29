#include "session/base_cliente.h"

namespace cardo {

BaseCliente::BaseCliente(QObject *parent)
    : BasicoCliente(parent)
{}

BaseCliente::~BaseCliente() = default;

} // namespace cardo
