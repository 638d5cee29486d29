/*
 * Exercises the request queue between threads, which is first in, first out in spite of its name,
 * and the wait that a flag can cut short. The tests cover numbering and empty calls, several
 * producers against one consumer, who owns a request when the queue goes, and what ends a wait.
 */
#include "timbrado/thread_stack.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace cardo {

namespace {

std::shared_ptr<PeticionWS> peticionNumero(int n)
{
    auto p = std::make_shared<PeticionWS>();
    p->iEmpleado = n;
    return p;
}

} // namespace

// push returns how many requests were waiting before it, so the first gets 0 and the third 2. pop
// and peek on an empty queue give null and do not block.
TEST(ThreadStack, popsInTheOrderPushedAndNothingWhenEmpty)
{
    ThreadStack cola;
    EXPECT_EQ(cola.pop(), nullptr);
    EXPECT_EQ(cola.peek(), nullptr);
    EXPECT_EQ(cola.count(), 0);
    EXPECT_EQ(cola.push(peticionNumero(1)), 0);
    EXPECT_EQ(cola.push(peticionNumero(2)), 1);
    EXPECT_EQ(cola.push(peticionNumero(3)), 2);
    EXPECT_EQ(cola.peek()->iEmpleado, 1) << "the oldest, left in the queue";
    EXPECT_EQ(cola.count(), 3);
    for (int esperado : {1, 2, 3}) {
        const std::shared_ptr<PeticionWS> p = cola.pop();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->iEmpleado, esperado);
    }
    EXPECT_EQ(cola.pop(), nullptr);
    EXPECT_EQ(cola.count(), 0);
    EXPECT_EQ(cola.push(peticionNumero(4)), 0) << "an emptied queue numbers from 0 again";
}

TEST(ThreadStack, keepsEachProducersOrderUnderConcurrentPushes)
{
    constexpr int kProductores = 4;
    constexpr int kPorProductor = 500;
    ThreadStack cola;
    std::vector<std::thread> productores;
    for (int t = 0; t < kProductores; ++t) {
        productores.emplace_back([&cola, t] {
            for (int i = 0; i < kPorProductor; ++i) {
                // The number carries its producer: 1203 is item 203 of producer 2, since 1203 /
                // 500 is 2.
                cola.push(peticionNumero(t * kPorProductor + i));
            }
        });
    }
    // One consumer takes while they push, as the worker does.
    std::vector<int> tomados;
    // Ends once all 2000 requests are taken, so a lost one would keep it running.
    while (int(tomados.size()) < kProductores * kPorProductor) {
        if (const std::shared_ptr<PeticionWS> p = cola.pop()) {
            tomados.push_back(p->iEmpleado);
        } else {
            std::this_thread::yield();
        }
    }
    for (std::thread &t : productores) {
        t.join();
    }
    EXPECT_EQ(cola.count(), 0);
    EXPECT_EQ(std::set<int>(tomados.begin(), tomados.end()).size(), tomados.size()) << "each once";
    // Starts at -1 because the first number of producer 0 is 0.
    std::vector<int> ultimo(kProductores, -1);
    for (int n : tomados) {
        const int productor = n / kPorProductor;
        EXPECT_LT(ultimo[productor], n) << "a producer's requests come out in its order";
        ultimo[productor] = n;
    }
}

TEST(ThreadStack, destroyingTheQueueReleasesWhatItHoldsButNotWhatWasTaken)
{
    std::weak_ptr<PeticionWS> enCola1;
    std::weak_ptr<PeticionWS> enCola2;
    std::shared_ptr<PeticionWS> tomada;
    {
        ThreadStack cola;
        cola.push(peticionNumero(1));
        auto a = peticionNumero(2);
        auto b = peticionNumero(3);
        // Weak pointers are taken before the moves, which leave the queue as the sole owner.
        enCola1 = a;
        enCola2 = b;
        cola.push(std::move(a));
        cola.push(std::move(b));
        tomada = cola.pop();
    }
    EXPECT_TRUE(enCola1.expired());
    EXPECT_TRUE(enCola2.expired());
    ASSERT_NE(tomada, nullptr);
    EXPECT_EQ(tomada->iEmpleado, 1) << "the request popped before stays whole";
}

TEST(EsperaMilisegundos, aCancelEndsTheWait)
{
    std::atomic<bool> cancelar = true;
    EXPECT_FALSE(esperaMilisegundos(3600000, &cancelar)) << "already cancelled: no wait";

    cancelar = false;
    // The flag may be set before or during the wait; both must give false.
    std::thread productor([&cancelar] { cancelar = true; });
    // An hour's wait that only the cancel can end within the test's time.
    EXPECT_FALSE(esperaMilisegundos(3600000, &cancelar));
    productor.join();

    std::atomic<bool> nunca = false;
    EXPECT_TRUE(esperaMilisegundos(1, &nunca));
    // A negative time counts as already over, and the flag can be left out.
    EXPECT_TRUE(esperaMilisegundos(-5));
}

} // namespace cardo
