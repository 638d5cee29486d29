#pragma once

#include <QString>

#include <functional>

namespace cardo {

// What the HTTP layer knows of the request that the calling thread serves: the client's
// address, and whether the client is still there. The HTTP layer sets it around a dispatch
// (RequestScope); handlers and long statements read it. Outside a request the address is empty
// and the client is taken as present.
class RequestContext final
{
public:
    // The client's address ("127.0.0.1"); empty outside a request.
    static QString direccion();
    // Whether the client has closed its connection: its answer would reach no one.
    static bool clienteSeFue();

    class Scope final
    {
    public:
        Scope(QString direccion, std::function<bool()> clienteSeFue);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QString m_direccion;
        std::function<bool()> m_clienteSeFue;
        const Scope *m_anterior;
        friend class RequestContext;
    };
};

} // namespace cardo
