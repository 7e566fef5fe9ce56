/*
 * Each enable books one delayed call that ends in AutoDestroy, which picks the way the object
 * leaves. The handle pending_ ties the steps together: enabling replaces the call, disabling
 * cancels it, and firing clears it.
 */
#include "core/scene/AutoDestructor.h"

#include "core/hub/SimplePool.h"
#include "engine/scene/GameObject.h"

void AutoDestructor::OnEnable() {
    CancelInvoke(pending_);
    // The call is owned by this component: it dies with it, so a destroyed object is never
    // touched.
    engine::Ref<AutoDestructor> self(this);
    pending_ = Invoke(
        [self] {
            if (AutoDestructor* d = self.get()) d->AutoDestroy();
        },
        timeDestroy);
}

void AutoDestructor::OnDisable() {
    // Without this, an object disabled early and enabled again could be removed by the old call in
    // the middle of its new use.
    CancelInvoke(pending_);
    pending_ = {};
}

void AutoDestructor::AutoDestroy() {
    // The call has fired, so the handle is dropped before the removal, which may itself disable
    // this component.
    pending_ = {};
    // The flag wins over the enum: with the defaults (true, Disable) the object goes to the pool.
    if (isPutToPool || typeDestroy == TypeDestroy::PutToPool) {
        SimplePool::Despawn(gameObject());
        return;
    }
    if (typeDestroy == TypeDestroy::Disable)
        gameObject()->SetActive(false);
    else
        engine::Object::Destroy(gameObject());
}

void AutoDestructor::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("timeDestroy", timeDestroy);
    r.Field("isPutToPool", isPutToPool);
    r.Field("typeDestroy", typeDestroy);
}
