#include "appserver/core/request_context.h"

namespace cardo {

namespace {

thread_local const RequestContext::Scope *t_rcScope = nullptr;

} // namespace

RequestContext::Scope::Scope(QString direccion, std::function<bool()> clienteSeFue)
    : m_direccion(std::move(direccion))
    , m_clienteSeFue(std::move(clienteSeFue))
    , m_anterior(t_rcScope)
{
    t_rcScope = this;
}

RequestContext::Scope::~Scope()
{
    t_rcScope = m_anterior;
}

QString RequestContext::direccion()
{
    return t_rcScope ? t_rcScope->m_direccion : QString();
}

bool RequestContext::clienteSeFue()
{
    return t_rcScope && t_rcScope->m_clienteSeFue && t_rcScope->m_clienteSeFue();
}

} // namespace cardo
