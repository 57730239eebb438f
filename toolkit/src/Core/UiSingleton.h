#ifndef KIVUI_UISINGLETON_H
#define KIVUI_UISINGLETON_H

#include <memory>

namespace kivui {

// Base of the toolkit's process-wide managers: T derives from UiSingleton<T>
// and Instance() creates the one T on first use (GUI thread only). The
// object lives until program exit.
template<typename T>
class UiSingleton
{
public:
    static T* Instance()
    {
        static std::unique_ptr<T> instance(new T);
        return instance.get();
    }

    virtual ~UiSingleton() = default;

protected:
    UiSingleton() = default;

private:
    UiSingleton(const UiSingleton&) = delete;
    UiSingleton& operator=(const UiSingleton&) = delete;
};

} // namespace kivui

#endif // KIVUI_UISINGLETON_H
