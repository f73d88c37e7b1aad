#include "player/ui/MpvVideoWidget.h"

#include <QOpenGLContext>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {
std::function<void(MpvVideoWidget*)>& FrameRenderedObserver() {
    static std::function<void(MpvVideoWidget*)> observer;
    return observer;
}

void* GetProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}
}  // namespace

void MpvVideoWidget::SetFrameRenderedObserver(std::function<void(MpvVideoWidget*)> observer) {
    FrameRenderedObserver() = std::move(observer);
}

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), mpv_(mpv) {}

MpvVideoWidget::~MpvVideoWidget() {
    if (render_) {
        makeCurrent();
        // A frame handed over but not yet drawn keeps the engine's video
        // output waiting for us (a fifth of a second) before it can go.
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) RenderFrame();
        mpv_render_context_free(render_);
        render_ = nullptr;
        doneCurrent();
    }
}

void MpvVideoWidget::initializeGL() {
    if (render_ || !mpv_) return;
    mpv_opengl_init_params glInit{&GetProcAddress, nullptr};
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(render_, &MpvVideoWidget::OnMpvUpdate, this);
}

void MpvVideoWidget::paintGL() {
    if (!render_) return;
    RenderFrame();
    if (const auto& observer = FrameRenderedObserver()) observer(this);
}

void MpvVideoWidget::RenderFrame() {
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_, params);
}

// On an mpv thread: only hand over to the UI thread.
void MpvVideoWidget::OnMpvUpdate(void* self) {
    auto* widget = static_cast<MpvVideoWidget*>(self);
    QMetaObject::invokeMethod(widget, &MpvVideoWidget::OnUpdateQueued, Qt::QueuedConnection);
}

void MpvVideoWidget::OnUpdateQueued() {
    if (!render_) return;
    if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) update();
}
