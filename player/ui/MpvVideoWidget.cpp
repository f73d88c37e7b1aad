/*
 * Shows video by letting a render thread fill framebuffers whose textures the widget copies to the
 * screen. The engine's update callback wakes the thread, which renders into the back buffer, swaps
 * it with the front one and queues a repaint on the UI thread, where paintGL blits the front
 * texture. One mutex guards the flags and size that wake the thread, a second one the front
 * buffer. The thread starts in initializeGL, once there is a GL context to share, and is joined in
 * the widget's destructor.
 */
#include "player/ui/MpvVideoWidget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QThread>
#include <condition_variable>
#include <mpv/client.h>
#include <mpv/render_gl.h>
#include <mutex>

namespace {

std::function<void(MpvVideoWidget*)>& FrameRenderedObserver() {
    static std::function<void(MpvVideoWidget*)> observer;
    return observer;
}

// Looks the name up in the context current on the calling thread, so run must make its context
// current before creating the render context.
void* GetProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

// Owns the render context and two framebuffers: it draws into the back one
// and hands it over as the front one when finished.
class MpvRenderThread : public QThread {
public:
    // Sharing with the widget's context makes textures created on this thread usable in paintGL.
    // The move comes last, because afterwards only the render thread may make the context current.
    MpvRenderThread(mpv_handle* mpv, QOpenGLContext* share, MpvVideoWidget* widget) : mpv_(mpv), widget_(widget) {
        context_.setFormat(share->format());
        context_.setShareContext(share);
        context_.create();
        surface_.setFormat(context_.format());
        surface_.create();  // must be made on the UI thread
        context_.moveToThread(this);
    }

    // Loop returns when it sees quit_; wait() then blocks until run has freed the render context,
    // so the members outlive the thread's use of them.
    ~MpvRenderThread() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        wait();
    }

    // Blocks until the render context exists (or could not be made).
    bool Start() {
        start();
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return started_; });
        return created_;
    }

    // Takes device pixels. redraw_ makes the loop draw again at the new size even when the engine
    // has no new frame, as while paused.
    void SetSize(int w, int h) {
        {
            std::lock_guard lock(mutex_);
            width_ = w;
            height_ = h;
            redraw_ = true;
        }
        wake_.notify_all();
    }

    // The newest finished frame's texture (0: none yet); the mutex stays held
    // while the widget draws it, so it is not drawn into meanwhile.
    std::unique_lock<std::mutex> LockFront(GLuint& texture, QSize& size) {
        std::unique_lock lock(frontMutex_);
        texture = front_ ? front_->texture() : 0;
        size = front_ ? front_->size() : QSize();
        return lock;
    }

    bool created() const { return created_; }

protected:
    void run() override {
        context_.makeCurrent(&surface_);
        mpv_opengl_init_params glInit{&GetProcAddress, nullptr};
        mpv_render_param params[]{
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context* render = nullptr;
        // A negative result is an mpv error. The thread then skips the loop and ends, but still
        // sets started_, or Start would wait forever.
        const bool made = mpv_render_context_create(&render, mpv_, params) >= 0;
        if (made) mpv_render_context_set_update_callback(render, &MpvRenderThread::OnUpdate, this);
        {
            std::lock_guard lock(mutex_);
            created_ = made;
            started_ = true;
        }
        wake_.notify_all();
        if (made) {
            Loop(render);
            // A frame handed over but not taken keeps the video output
            // waiting for us (a fifth of a second) before it can go.
            if (mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME) RenderInto(render, nullptr, 1, 1);
        }
        // Needs the GL context still current, as do the framebuffers released below; doneCurrent
        // therefore comes last.
        if (render) mpv_render_context_free(render);
        {
            std::lock_guard lock(frontMutex_);
            front_.reset();
        }
        back_.reset();
        context_.doneCurrent();
    }

private:
    // mpv may call this from any of its threads and forbids calling its API from here, so it only
    // sets a flag and leaves the work to Loop.
    static void OnUpdate(void* self) {
        auto* thread = static_cast<MpvRenderThread*>(self);
        {
            std::lock_guard lock(thread->mutex_);
            thread->updatePending_ = true;
        }
        thread->wake_.notify_all();
    }

    void Loop(mpv_render_context* render) {
        for (;;) {
            int w = 0, h = 0;
            bool redraw = false;
            {
                std::unique_lock lock(mutex_);
                // Updates and resizes that arrive while a frame is being drawn collapse into one
                // pass with the latest size.
                wake_.wait(lock, [this] { return quit_ || updatePending_ || redraw_; });
                if (quit_) return;
                updatePending_ = false;
                redraw = redraw_;
                redraw_ = false;
                w = width_;
                h = height_;
            }
            const bool frame = (mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME) != 0;
            if (!frame && !redraw) continue;
            if (w <= 0 || h <= 0) {
                // Nothing to show, but the engine must not wait for us.
                if (frame) RenderInto(render, nullptr, 1, 1);
                continue;
            }
            // After a swap back_ is the former front buffer, which may be null or of an old size.
            // So the first two frames allocate one buffer each, as do the first two after a
            // resize; later ones reuse them.
            if (!back_ || back_->size() != QSize(w, h)) back_ = std::make_unique<QOpenGLFramebufferObject>(w, h);
            RenderInto(render, back_.get(), w, h);
            context_.functions()->glFinish();  // done before the other context reads it
            {
                std::lock_guard lock(frontMutex_);
                std::swap(front_, back_);
            }
            QMetaObject::invokeMethod(widget_, &MpvVideoWidget::OnFrameReady, Qt::QueuedConnection);
        }
    }

    // A null target makes mpv take the frame without drawing it, which releases an engine that
    // waits for its renderer.
    void RenderInto(mpv_render_context* render, QOpenGLFramebufferObject* target, int w, int h) {
        mpv_opengl_fbo fbo{target ? static_cast<int>(target->handle()) : 0, w, h, 0};
        int flipY = 1;  // the same orientation as the widget's own framebuffer
        int skip = target ? 0 : 1;
        mpv_render_param params[]{
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(render, params);
    }

    mpv_handle* mpv_;
    MpvVideoWidget* widget_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;

    std::mutex mutex_;
    // Used in both directions: the thread waits on it for work, and Start waits on it for the
    // thread's result.
    std::condition_variable wake_;
    bool started_ = false;
    bool created_ = false;
    bool quit_ = false;
    bool updatePending_ = false;
    bool redraw_ = false;
    int width_ = 0;
    int height_ = 0;

    std::unique_ptr<QOpenGLFramebufferObject> back_;  // render thread only
    std::mutex frontMutex_;
    std::unique_ptr<QOpenGLFramebufferObject> front_;
};

struct MpvVideoWidget::Blit {
    QOpenGLTextureBlitter blitter;
};

void MpvVideoWidget::SetFrameRenderedObserver(std::function<void(MpvVideoWidget*)> observer) {
    FrameRenderedObserver() = std::move(observer);
}

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), mpv_(mpv) {}

MpvVideoWidget::~MpvVideoWidget() {
    // The render thread frees the render context with its own context current.
    renderer_.reset();
    if (blit_) {
        // The blitter's GL objects belong to the widget's context, which must be current to delete
        // them.
        makeCurrent();
        blit_->blitter.destroy();
        blit_.reset();
        doneCurrent();
    }
}

bool MpvVideoWidget::HasRenderContext() const { return renderer_ && renderer_->created(); }

void MpvVideoWidget::initializeGL() {
    if (renderer_ || !mpv_) return;
    blit_ = std::make_unique<Blit>();
    blit_->blitter.create();
    renderer_ = std::make_unique<MpvRenderThread>(mpv_, context(), this);
    const qreal ratio = devicePixelRatioF();
    // Set before Start so that the first frame already has a size: 400 x 300 at a ratio of 1.5
    // gives 600 x 450.
    renderer_->SetSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    renderer_->Start();
}

void MpvVideoWidget::resizeGL(int w, int h) {
    if (!renderer_) return;
    const qreal ratio = devicePixelRatioF();
    renderer_->SetSize(static_cast<int>(w * ratio), static_cast<int>(h * ratio));
}

void MpvVideoWidget::paintGL() {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!renderer_ || !blit_) return;
    GLuint texture = 0;
    QSize size;
    auto lock = renderer_->LockFront(texture, size);
    if (!texture) return;
    blit_->blitter.bind();
    // Target and viewport are the same rectangle, so the texture fills the whole widget; a frame
    // of the old size is stretched until one of the new size arrives.
    const QRect target(QPoint(0, 0), size);
    const QMatrix4x4 transform = QOpenGLTextureBlitter::targetTransform(target, QRect(QPoint(0, 0), size));
    blit_->blitter.blit(texture, transform, QOpenGLTextureBlitter::OriginBottomLeft);
    blit_->blitter.release();
    // Released before the observer runs, so that a slow observer does not hold up the render
    // thread's swap.
    lock.unlock();
    if (const auto& observer = FrameRenderedObserver()) observer(this);
}

void MpvVideoWidget::OnFrameReady() { update(); }
