#ifndef TESSEL_CUISINGLETON_H
#define TESSEL_CUISINGLETON_H

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace Tessel {

// Base of the program's process-wide managers: T derives from CUiSingleton<T>
// and Instance() creates the one T on first use. A static owner deletes it at
// program exit; owners go in the reverse order of the first Instance() calls.
// T's constructor may use the Instance() of another singleton (each
// instantiation has its own mutex), never its own.
template <typename T> class CUiSingleton
{
public:
    static T* Instance()
    {
        static Owner owner;
        static QMutex mutex;
        if (T* object = owner.object.load(std::memory_order_acquire))
            return object;
        QMutexLocker locker(&mutex);
        if (!owner.object.load(std::memory_order_relaxed))
            owner.object.store(new T, std::memory_order_release);
        return owner.object.load(std::memory_order_relaxed);
    }

protected:
    CUiSingleton() = default;
    ~CUiSingleton() = default;

private:
    CUiSingleton(const CUiSingleton&) = delete;
    CUiSingleton& operator=(const CUiSingleton&) = delete;

    struct Owner
    {
        std::atomic<T*> object { nullptr };
        ~Owner() { delete object.load(); }
    };
};

} // namespace Tessel

#endif // TESSEL_CUISINGLETON_H
