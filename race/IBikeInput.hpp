#pragma once

// The control of a bike: the race switches every control on at the start and each one off once
// its bike has finished. A control still runs while off, with the throttle released.
class IBikeInput {
public:
    virtual ~IBikeInput() = default;
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;

protected:
    IBikeInput() = default;
    IBikeInput(const IBikeInput&) = default;
    IBikeInput& operator=(const IBikeInput&) = default;
};
